/*
 * Records every result, even a failing one, before tracing it through the host services and
 * throwing ResultError.
 */
#include "AAX_CheckedResult.h"

#include "AAX_CHostServices.h"

void AAX_CheckedResult::Check(AAX_Result inResult) {
  mResult = inResult;
  if (inResult == AAX_SUCCESS) return;
  AAX_CHostServices::Trace(AAX_eTracePriorityHost_Normal, "AAX_CheckedResult - throwing %s",
                           AAX_ResultText(inResult).c_str());
  throw AAX::Exception::ResultError(inResult);
}
