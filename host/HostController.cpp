/*
 * Answers the plug-in's questions about its host through the AAX_IController getters. Each getter
 * refuses a null out-pointer with AAX_ERROR_NULL_OBJECT, then writes either a value stored at
 * construction or a fixed answer. Latency is the only value the plug-in can change, through
 * SetSignalLatency.
 */
#include "host/HostController.h"

#include "AAX_Errors.h"

namespace murvhost {

AAX_Result HostController::GetEffectID(std::string* outEffectID) const {
  if (!outEffectID) return AAX_ERROR_NULL_OBJECT;
  *outEffectID = mEffectID;
  return AAX_SUCCESS;
}

AAX_Result HostController::GetSampleRate(AAX_CSampleRate* outSampleRate) const {
  if (!outSampleRate) return AAX_ERROR_NULL_OBJECT;
  *outSampleRate = mSampleRate;
  return AAX_SUCCESS;
}

AAX_Result HostController::GetInputStemFormat(AAX_EStemFormat* outStemFormat) const {
  if (!outStemFormat) return AAX_ERROR_NULL_OBJECT;
  *outStemFormat = mInput;
  return AAX_SUCCESS;
}

AAX_Result HostController::GetOutputStemFormat(AAX_EStemFormat* outStemFormat) const {
  if (!outStemFormat) return AAX_ERROR_NULL_OBJECT;
  *outStemFormat = mOutput;
  return AAX_SUCCESS;
}

AAX_Result HostController::GetSignalLatency(int32_t* outSamples) const {
  if (!outSamples) return AAX_ERROR_NULL_OBJECT;
  *outSamples = mLatency;
  return AAX_SUCCESS;
}

AAX_Result HostController::SetSignalLatency(int32_t inSamples) {
  // A negative latency is refused and the previous value kept; 0 is accepted.
  if (inSamples < 0) return AAX_ERROR_INVALID_ARGUMENT;
  mLatency = inSamples;
  return AAX_SUCCESS;
}

AAX_Result HostController::GetHostName(std::string* outName) const {
  if (!outName) return AAX_ERROR_NULL_OBJECT;
  *outName = "murv-host";
  return AAX_SUCCESS;
}

AAX_Result HostController::GetIsAudioSuite(AAX_CBoolean* outIsAudioSuite) const {
  if (!outIsAudioSuite) return AAX_ERROR_NULL_OBJECT;
  *outIsAudioSuite = 0;
  return AAX_SUCCESS;
}

} // namespace murvhost
