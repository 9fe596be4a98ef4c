#pragma once

#include "AAX.h"

// The host's automation of one instance's parameters, handed to
// AAX_IEffectParameters::Initialize. Implemented by the host.
//
// A change that the plug-in starts (a restore, an editor gesture) goes to a
// connected parameter as a request: touch, set value, release. The host
// answers later with AAX_IEffectParameters::UpdateParameterNormalizedValue.
class AAX_IAutomationDelegate {
public:
  virtual ~AAX_IAutomationDelegate() = default;

  // Called when an automatable parameter joins / leaves the instance.
  virtual AAX_Result RegisterParameter(AAX_CParamID inParameterID) = 0;
  virtual AAX_Result UnregisterParameter(AAX_CParamID inParameterID) = 0;
  // True when the host has connected the parameter to its automation.
  virtual AAX_CBoolean IsParameterConnected(AAX_CParamID inParameterID) const = 0;

  virtual AAX_Result PostTouchRequest(AAX_CParamID inParameterID) = 0;
  virtual AAX_Result PostSetValueRequest(AAX_CParamID inParameterID, double inNormalizedValue) = 0;
  virtual AAX_Result PostReleaseRequest(AAX_CParamID inParameterID) = 0;
  // Tells the host the value the parameter now holds (no request).
  virtual AAX_Result PostCurrentValue(AAX_CParamID inParameterID, double inNormalizedValue) = 0;
  virtual AAX_Result GetTouchState(AAX_CParamID inParameterID, AAX_CBoolean* outTouched) = 0;
};
