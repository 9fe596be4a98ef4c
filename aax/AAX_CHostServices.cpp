/*
 * Holds the host pointer in a process-wide atomic and forwards assertion failures and printf-style
 * trace messages to the host's services, answering AAX_SUCCESS without forwarding when host or
 * service is missing.
 */
#include "AAX_CHostServices.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "AAX_Errors.h"
#include "AAX_IACFHost.h"

namespace {
std::atomic<AAX_IACFHost*> gHost{nullptr};
}

void AAX_CHostServices::Set(AAX_IACFHost* inHost) {
  gHost.store(inHost);
}

AAX_IACFHost* AAX_CHostServices::Get() {
  return gHost.load();
}

AAX_Result AAX_CHostServices::HandleAssertFailure(const char* inFile, int32_t inLine,
                                                  const char* inNote, int32_t inFlags) {
  AAX_IACFHost* host = Get();
  AAX_IACFAssertionService* service = host ? host->GetAssertionService() : nullptr;
  if (!service) return AAX_SUCCESS;
  // Null file or note texts are passed on as empty texts.
  return service->HandleAssertFailure(inFile ? inFile : "", inLine, inNote ? inNote : "", inFlags);
}

AAX_Result AAX_CHostServices::Trace(AAX_ETracePriorityHost inPriority, const char* inFormat, ...) {
  AAX_IACFHost* host = Get();
  AAX_IACFTraceService* service = host ? host->GetTraceService() : nullptr;
  if (!service || !inFormat) return AAX_SUCCESS;
  va_list args;
  va_start(args, inFormat);
  va_list copy;
  va_copy(copy, args);
  // The first vsnprintf measures on a copy of the list, since a list cannot be reused once
  // consumed; the second writes into the string, sized length + 1 for the terminating zero.
  const int length = std::vsnprintf(nullptr, 0, inFormat, copy);
  va_end(copy);
  std::string message;
  if (length > 0) {
    message.resize(static_cast<size_t>(length));
    std::vsnprintf(message.data(), message.size() + 1, inFormat, args);
  }
  va_end(args);
  return service->Trace(inPriority, message.c_str());
}
