/*
 * Records the traces and assertion reports a loaded module sends to the host. One mutex guards
 * both lists, so module threads can write while the host thread reads. Readers get copies taken
 * under the lock.
 */
#include "host/HostServices.h"

#include "AAX_Errors.h"

namespace murvhost {

AAX_Result HostServices::Trace(AAX_ETracePriorityHost inPriority, const char* inMessage) {
  std::lock_guard<std::mutex> lock(mMutex);
  // A null message is stored as empty text instead of being read.
  mTraces.push_back(TraceRecord{inPriority, inMessage ? inMessage : ""});
  return AAX_SUCCESS;
}

AAX_Result HostServices::HandleAssertFailure(const char* inFile, int32_t inLine,
                                             const char* inCondition, int32_t inFlags) {
  std::lock_guard<std::mutex> lock(mMutex);
  mAssertions.push_back(
      AssertionRecord{inFile ? inFile : "", inLine, inCondition ? inCondition : "", inFlags});
  return AAX_SUCCESS;
}

std::vector<TraceRecord> HostServices::Traces() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mTraces;
}

std::vector<AssertionRecord> HostServices::Assertions() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mAssertions;
}

void HostServices::ClearRecords() {
  std::lock_guard<std::mutex> lock(mMutex);
  mTraces.clear();
  mAssertions.clear();
}

} // namespace murvhost
