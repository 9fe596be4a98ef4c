/*
 * Everything except the latency is fixed when the controller is constructed. SampleRate gives the
 * host's own code the rate directly, without the out-pointer and error result of the AAX getter.
 */
#pragma once

#include <string>

#include "AAX_IController.h"

namespace murvhost {

// The host's controller of one instance: its effect identifier, sample rate,
// stem formats and latency.
class HostController : public AAX_IController {
public:
  HostController(std::string effectID, AAX_CSampleRate sampleRate, AAX_EStemFormat input,
                 AAX_EStemFormat output)
      : mEffectID(std::move(effectID)), mSampleRate(sampleRate), mInput(input), mOutput(output) {}

  AAX_Result GetEffectID(std::string* outEffectID) const override;
  AAX_Result GetSampleRate(AAX_CSampleRate* outSampleRate) const override;
  AAX_Result GetInputStemFormat(AAX_EStemFormat* outStemFormat) const override;
  AAX_Result GetOutputStemFormat(AAX_EStemFormat* outStemFormat) const override;
  AAX_Result GetSignalLatency(int32_t* outSamples) const override;
  AAX_Result SetSignalLatency(int32_t inSamples) override;
  AAX_Result GetHostName(std::string* outName) const override;
  AAX_Result GetIsAudioSuite(AAX_CBoolean* outIsAudioSuite) const override;

  // Not part of AAX_IController; it is for the host's own code.
  AAX_CSampleRate SampleRate() const { return mSampleRate; }

private:
  std::string mEffectID;
  AAX_CSampleRate mSampleRate;
  AAX_EStemFormat mInput;
  AAX_EStemFormat mOutput;
  // Stays 0 samples until the plug-in calls SetSignalLatency.
  int32_t mLatency = 0;
};

} // namespace murvhost
