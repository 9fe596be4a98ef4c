#pragma once

#include <string>

#include "AAX.h"
#include "AAX_StemFormats.h"

// The host's controller of one effect instance, handed to
// AAX_IEffectParameters::Initialize and AAX_IEffectGUI::Initialize. Implemented
// by the host.
class AAX_IController {
public:
  virtual ~AAX_IController() = default;

  // The effect identifier the instance was created under.
  virtual AAX_Result GetEffectID(std::string* outEffectID) const = 0;
  // The host's sample rate in Hz, as a 32-bit float.
  virtual AAX_Result GetSampleRate(AAX_CSampleRate* outSampleRate) const = 0;
  virtual AAX_Result GetInputStemFormat(AAX_EStemFormat* outStemFormat) const = 0;
  virtual AAX_Result GetOutputStemFormat(AAX_EStemFormat* outStemFormat) const = 0;
  virtual AAX_Result GetSignalLatency(int32_t* outSamples) const = 0;
  virtual AAX_Result SetSignalLatency(int32_t inSamples) = 0;
  virtual AAX_Result GetHostName(std::string* outName) const = 0;
  virtual AAX_Result GetIsAudioSuite(AAX_CBoolean* outIsAudioSuite) const = 0;
};
