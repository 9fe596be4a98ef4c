#pragma once

#include "AAX.h"

class AAX_IACFCollection;

// The host's trace service: receives finished message texts.
class AAX_IACFTraceService {
public:
  virtual ~AAX_IACFTraceService() = default;
  virtual AAX_Result Trace(AAX_ETracePriorityHost inPriority, const char* inMessage) = 0;
};

// The host's assertion service: receives failed-assertion reports.
class AAX_IACFAssertionService {
public:
  virtual ~AAX_IACFAssertionService() = default;
  virtual AAX_Result HandleAssertFailure(const char* inFile, int32_t inLine,
                                         const char* inCondition, int32_t inFlags) = 0;
};

// The host as the plug-in module sees it; passed to every exported entry point.
// Each service may be absent (null).
class AAX_IACFHost {
public:
  virtual ~AAX_IACFHost() = default;
  // The collection that records one registration (ACFRegisterPlugin).
  virtual AAX_IACFCollection* GetDescriptionCollection() = 0;
  virtual AAX_IACFTraceService* GetTraceService() = 0;
  virtual AAX_IACFAssertionService* GetAssertionService() = 0;
};
