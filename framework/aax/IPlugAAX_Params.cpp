// The host's side of the parameters: registering them at initialisation,
// taking host changes, and reporting editor changes to the host.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CIPlugTaperDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CUnitDisplayDelegateDecorator.h"
#include "IPlugAAX.h"

namespace iplug {

namespace {

constexpr uint32_t kParameterSteps = 128;

// "1" for index 0, "2" for index 1, ...
struct ParamID {
  explicit ParamID(int paramIdx) { std::snprintf(text, sizeof text, "%d", paramIdx + 1); }
  char text[16];
};

// The plug-in parameter index named by a host identifier: "1" to "nParams"
// written as plain decimal digits; -1 for anything else ("Master Bypass").
int ParamIndexFromID(AAX_CParamID paramID, int nParams) {
  if (!paramID || *paramID == '\0' || *paramID == '0') return -1;
  long number = 0;
  for (const char* c = paramID; *c; ++c) {
    if (*c < '0' || *c > '9') return -1;
    number = number * 10 + (*c - '0');
    if (number > nParams) return -1;
  }
  return static_cast<int>(number) - 1;
}

int ChannelsOf(AAX_EStemFormat format) {
  return AAX_STEM_FORMAT_CHANNEL_COUNT(static_cast<uint32_t>(format));
}

AAX_IParameter* MakeHostParameter(const IParam& param, const char* paramID) {
  if (param.Type() == IParam::kTypeInt || param.Type() == IParam::kTypeEnum ||
      param.Type() == IParam::kTypeBool) {
    const AAX_CLinearTaperDelegate<int32_t> taper(static_cast<int32_t>(param.GetMin()),
                                                  static_cast<int32_t>(param.GetMax()));
    const AAX_CUnitDisplayDelegateDecorator<int32_t> display(
        AAX_CNumberDisplayDelegate<int32_t, 0>(), param.GetLabel());
    return new AAX_CParameter<int32_t>(paramID, param.GetName(),
                                       static_cast<int32_t>(param.GetDefault()), taper, display,
                                       param.GetCanAutomate());
  }
  const AAX_CIPlugTaperDelegate<double> taper(param);
  const AAX_CUnitDisplayDelegateDecorator<double> display(AAX_CNumberDisplayDelegate<double, 2>(),
                                                          param.GetLabel());
  return new AAX_CParameter<double>(paramID, param.GetName(), param.GetDefault(), taper, display,
                                    param.GetCanAutomate());
}

} // namespace

AAX_Result IPlugAAX::EffectInit() {
  AAX_Result result = AAX_SUCCESS;
  auto keepFirstFailure = [&result](AAX_Result step) {
    if (result == AAX_SUCCESS) result = step;
  };

  auto* bypass = new AAX_CParameter<bool>(kMasterBypassID, "Master Bypass", false,
                                          AAX_CLinearTaperDelegate<bool>(false, true),
                                          AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
  bypass->SetNumberOfSteps(2);
  bypass->SetType(AAX_eParameterType_Discrete);
  keepFirstFailure(mParameterManager.AddParameter(bypass));

  for (int i = 0; i < NParams(); ++i) {
    const ParamID id(i);
    AAX_IParameter* hostParam = MakeHostParameter(*GetParam(i), id.text);
    hostParam->SetNumberOfSteps(kParameterSteps);
    hostParam->SetType(AAX_eParameterType_Continuous);
    keepFirstFailure(mParameterManager.AddParameter(hostParam));
  }

  // The host's rate is a 32-bit float; the framework keeps it widened. A rate
  // that is not a positive number would poison every coefficient, so the
  // framework keeps the one it had.
  AAX_CSampleRate hostRate = 0.0f;
  if (Controller()->GetSampleRate(&hostRate) == AAX_SUCCESS && std::isfinite(hostRate) &&
      hostRate > 0.0f)
    SetSampleRate(static_cast<double>(hostRate));

  // The channel arrays always hold the larger configuration's channels; a
  // mono instance reads silence on its second input.
  AAX_EStemFormat inputFormat = AAX_eStemFormat_None;
  AAX_EStemFormat outputFormat = AAX_eStemFormat_None;
  Controller()->GetInputStemFormat(&inputFormat);
  Controller()->GetOutputStemFormat(&outputFormat);
  mHostInputChannels = std::clamp(ChannelsOf(inputFormat), 0, NInChannels());
  mHostOutputChannels = std::clamp(ChannelsOf(outputFormat), 0, NOutChannels());
  for (int c = 0; c < NInChannels(); ++c)
    SetInputConnected(c, c < mHostInputChannels);

  OnReset();
  return result;
}

AAX_Result IPlugAAX::UpdateParameterNormalizedValue(AAX_CParamID paramID, double normalizedValue,
                                                    AAX_EUpdateSource source) {
  (void)source;
  AAX_IParameter* hostParam = mParameterManager.GetParameterByID(paramID);
  if (!hostParam) return AAX_ERROR_INVALID_PARAMETER_ID;
  // Not a number would pass every clamp and reach the audio path.
  if (std::isnan(normalizedValue)) return AAX_ERROR_INVALID_ARGUMENT;
  hostParam->UpdateNormalizedValue(normalizedValue);

  const int paramIdx = ParamIndexFromID(paramID, NParams());
  if (paramIdx >= 0) {
    IParam* param = GetParam(paramIdx);
    param->SetNormalized(normalizedValue);
    SendParameterValueFromDelegate(paramIdx, param->GetNormalized(), true);
    OnParamChange(paramIdx, kHost);
  }

  mPacketDispatcher.SetDirty(paramID);
  IncrementChangeCount();
  return AAX_SUCCESS;
}

void IPlugAAX::InformHostOfParamChange(int paramIdx, double normalizedValue) {
  const ParamID id(paramIdx);
  SetParameterNormalizedValue(id.text, normalizedValue);
}

} // namespace iplug
