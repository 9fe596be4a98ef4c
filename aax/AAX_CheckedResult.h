#pragma once

#include "AAX.h"
#include "AAX_Errors.h"
#include "AAX_Exception.h"

// Holds the result of a step and raises any result other than AAX_SUCCESS:
// it traces "AAX_CheckedResult - throwing %s" (%s the result's name and
// number) to the host and throws AAX::Exception::ResultError.
//
//   AAX_CheckedResult err;
//   err = descriptor->AddAudioIn(field); // throws on failure
class AAX_CheckedResult {
public:
  AAX_CheckedResult() = default;
  AAX_CheckedResult(AAX_Result inResult) { Check(inResult); }
  AAX_CheckedResult& operator=(AAX_Result inResult) {
    Check(inResult);
    return *this;
  }
  operator AAX_Result() const { return mResult; }

private:
  void Check(AAX_Result inResult);
  AAX_Result mResult = AAX_SUCCESS;
};
