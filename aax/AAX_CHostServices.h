#pragma once

#include "AAX.h"

class AAX_IACFHost;

// The host's services as the plug-in module uses them. The entry points set
// the host (ACFStartup, ACFRegisterPlugin) and clear it (ACFShutdown); without
// a host, or when the host lacks a service, the calls do nothing.
class AAX_CHostServices {
public:
  static void Set(AAX_IACFHost* inHost);
  static AAX_IACFHost* Get();

  // Passes a failed assertion to the host's assertion service, if any.
  static AAX_Result HandleAssertFailure(const char* inFile, int32_t inLine, const char* inNote,
                                        int32_t inFlags);
  // printf-style message to the host's trace service, if any.
  static AAX_Result Trace(AAX_ETracePriorityHost inPriority, const char* inFormat, ...)
      __attribute__((format(printf, 2, 3)));
};
