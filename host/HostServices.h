#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "AAX_IACFDescription.h"
#include "AAX_IACFHost.h"

namespace murvhost {

struct TraceRecord {
  AAX_ETracePriorityHost priority = AAX_eTracePriorityHost_None;
  std::string message;
};

struct AssertionRecord {
  std::string file;
  int32_t line = 0;
  std::string condition;
  int32_t flags = 0;
};

// The host as a loaded module sees it: it offers the collection of the
// registration under way and records traces and assertion reports.
class HostServices : public AAX_IACFHost,
                     private AAX_IACFTraceService,
                     private AAX_IACFAssertionService {
public:
  AAX_IACFCollection* GetDescriptionCollection() override { return mCollection; }
  AAX_IACFTraceService* GetTraceService() override { return this; }
  AAX_IACFAssertionService* GetAssertionService() override { return this; }

  void SetCollection(AAX_IACFCollection* collection) { mCollection = collection; }

  std::vector<TraceRecord> Traces() const;
  std::vector<AssertionRecord> Assertions() const;
  void ClearRecords();

private:
  AAX_Result Trace(AAX_ETracePriorityHost inPriority, const char* inMessage) override;
  AAX_Result HandleAssertFailure(const char* inFile, int32_t inLine, const char* inCondition,
                                 int32_t inFlags) override;

  AAX_IACFCollection* mCollection = nullptr;
  mutable std::mutex mMutex; // traces may come from any thread
  std::vector<TraceRecord> mTraces;
  std::vector<AssertionRecord> mAssertions;
};

} // namespace murvhost
