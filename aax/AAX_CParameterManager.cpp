/*
 * Owns the instance's parameters in a vector whose position is the host index, and forwards each
 * automatable parameter's registration and unregistration to the delegate set by Initialize.
 * Initialize must come before AddParameter for a parameter to get the delegate and be registered;
 * parameters added earlier are not updated. Both lookups end in the bounds-checked GetParameter.
 */
#include "AAX_CParameterManager.h"

#include <cstring>

#include "AAX_Errors.h"
#include "AAX_IAutomationDelegate.h"

void AAX_CParameterManager::Initialize(AAX_IAutomationDelegate* inAutomationDelegate) {
  mAutomationDelegate = inAutomationDelegate;
}

AAX_Result AAX_CParameterManager::AddParameter(AAX_IParameter* inParameter) {
  std::unique_ptr<AAX_IParameter> parameter(inParameter);
  if (!parameter) return AAX_ERROR_NULL_OBJECT;
  if (GetParameterIndex(parameter->Identifier()) >= 0) return AAX_ERROR_INVALID_PARAMETER_ID;
  // Every parameter gets the delegate, not only automatable ones; AAX_CParameter itself checks
  // Automatable before posting.
  parameter->SetAutomationDelegate(mAutomationDelegate);
  if (mAutomationDelegate && parameter->Automatable())
    mAutomationDelegate->RegisterParameter(parameter->Identifier());
  mParameters.push_back(std::move(parameter));
  return AAX_SUCCESS;
}

void AAX_CParameterManager::RemoveParameterByID(AAX_CParamID inIdentifier) {
  const int32_t index = GetParameterIndex(inIdentifier);
  if (index < 0) return;
  AAX_IParameter& parameter = *mParameters[static_cast<size_t>(index)];
  if (mAutomationDelegate && parameter.Automatable())
    mAutomationDelegate->UnregisterParameter(parameter.Identifier());
  // Erasing shifts later parameters down one place, so indices obtained before a removal may point
  // at a different parameter afterwards.
  mParameters.erase(mParameters.begin() + index);
}

void AAX_CParameterManager::RemoveAllParameters() {
  // Unregister in reverse order of registration.
  while (!mParameters.empty())
    RemoveParameterByID(mParameters.back()->Identifier());
}

int32_t AAX_CParameterManager::GetParameterIndex(AAX_CParamID inIdentifier) const {
  if (!inIdentifier) return -1;
  for (size_t i = 0; i < mParameters.size(); ++i) {
    // Compares string contents, and the first match wins; AddParameter keeps identifiers unique.
    if (std::strcmp(mParameters[i]->Identifier(), inIdentifier) == 0)
      return static_cast<int32_t>(i);
  }
  return -1;
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID inIdentifier) {
  return GetParameter(GetParameterIndex(inIdentifier));
}

const AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID inIdentifier) const {
  return GetParameter(GetParameterIndex(inIdentifier));
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t inIndex) {
  if (inIndex < 0 || inIndex >= NumParameters()) return nullptr;
  return mParameters[static_cast<size_t>(inIndex)].get();
}

const AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t inIndex) const {
  if (inIndex < 0 || inIndex >= NumParameters()) return nullptr;
  return mParameters[static_cast<size_t>(inIndex)].get();
}
