#pragma once

#include <cstdint>

#include "AAX.h"
#include "AAX_CEffectParameters.h"
#include "AAX_Callbacks.h"
#include "AAX_IMIDINode.h"
#include "AAX_StemFormats.h"

class AAX_IEffectDescriptor;

namespace iplug {

class AAX_CIPlugParameters;

// What one processing component of the effect declares: the plug-in fills one
// record per channel configuration and hands it to
// AAX_CIPlugParameters::StaticDescribe. Fields left alone keep these defaults.
struct AAX_SIPlugSetupInfo {
  static constexpr int kMaxAuxOutputStems = 32;
  static constexpr int kMaxAdditionalInputMIDINodes = 4;

  bool mNeedsGlobalMIDI = false;
  const char* mGlobalMIDINodeName = "GlobalMIDI";
  uint32_t mGlobalMIDIEventMask = 0xFFFF;
  bool mNeedsInputMIDI = false;
  const char* mInputMIDINodeName = "InputMIDI";
  uint32_t mInputMIDIChannelMask = 0xFFFF;
  // Input MIDI nodes beyond the first, named like it (at most
  // kMaxAdditionalInputMIDINodes).
  int32_t mNumAdditionalInputMIDINodes = 0;
  bool mNeedsOutputMIDI = false;
  const char* mOutputMIDINodeName = "OutputMIDI";
  uint32_t mOutputMIDIChannelMask = 0xFFFF;
  bool mNeedsTransport = false;
  const char* mTransportName = "Transport";
  int32_t mNumMeters = 0;
  const AAX_CTypeID* mMeterIDs = nullptr; // mNumMeters codes
  int32_t mNumAuxOutputStems = 0;         // at most kMaxAuxOutputStems
  const char* mAuxOutputStemNames[kMaxAuxOutputStems] = {};
  AAX_EStemFormat mAuxOutputStemFormats[kMaxAuxOutputStems] = {
      AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono,
      AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono,
      AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono,
      AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono,
      AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono,
      AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono,
      AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono,
      AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, AAX_eStemFormat_Mono};
  AAX_EStemFormat mHybridInputStemFormat = AAX_eStemFormat_None;
  AAX_EStemFormat mHybridOutputStemFormat = AAX_eStemFormat_None;
  AAX_EStemFormat mInputStemFormat = AAX_eStemFormat_Mono;
  AAX_EStemFormat mOutputStemFormat = AAX_eStemFormat_Mono;
  bool mUseHostGeneratedGUI = false;
  bool mCanBypass = true;
  bool mWantsSideChain = false;
  AAX_CTypeID mManufacturerID = AAX_kNoCode;
  AAX_CTypeID mProductID = AAX_kNoCode;
  AAX_CTypeID mPluginID = AAX_kNoCode;     // native plug-in code
  AAX_CTypeID mAudioSuiteID = AAX_kNoCode; // declared only when not 'none'
  // True leaves host property 304 out; false declares it with the value 0.
  bool mOmitHostProperty304 = true;
  int32_t mLatency = 0; // samples
};

// Private data of a component instance: the host zeroes the block and hands it
// to ResetFieldData, which records the instance there, so that the render
// callback finds it.
struct AAX_SIPlugPrivateData {
  AAX_CIPlugParameters* mParameters;
};

// The render context that StaticDescribe declares, one pointer per field (see
// AAX_Callbacks.h). Fields of features a record does not request stay null.
struct AAX_SIPlugRenderInfo {
  float* const* mAudioInputs;  // one buffer per input channel
  float* const* mAudioOutputs; // one buffer per output channel
  int32_t* mNumSamples;        // frames in this render call
  AAX_CTimestamp* mClock;      // samples rendered before this call
  AAX_IMIDINode* mTransportNode;
  AAX_IMIDINode* mInputNode;
  AAX_IMIDINode* mOutputNode;
  AAX_IMIDINode* mGlobalNode;
  AAX_IMIDINode* mAdditionalInputNodes[AAX_SIPlugSetupInfo::kMaxAdditionalInputMIDINodes];
  int32_t* mSideChainChannel;
  float* mMeters;
  float* const* mAuxOutputs[AAX_SIPlugSetupInfo::kMaxAuxOutputStems];
  AAX_SIPlugPrivateData* mPrivateData;
};
static_assert(sizeof(AAX_SIPlugRenderInfo) / sizeof(void*) <= AAX_kMinimumContextFields,
              "the host allocates at least AAX_kMinimumContextFields fields");

// The stem format of a bus of `channels` channels; AAX_eStemFormat_None for a
// count that has no layout (0, negative, 11 to 15, above 16).
AAX_EStemFormat AAX_StemFormatForChannels(int channels);

// The framework's AAX effect-parameters layer between the SDK's base and the
// plug-in class.
class AAX_CIPlugParameters : public AAX_CEffectParameters {
public:
  AAX_CIPlugParameters() = default;
  ~AAX_CIPlugParameters() override = default;

  // ---- describe: host description and render context ----
  // Adds one processing component for `setupInfo` to `desc`. Every step goes
  // through AAX_CheckedResult: the first failing step is traced and raised as
  // AAX::Exception::ResultError with its code. Returns AAX_SUCCESS otherwise.
  static AAX_Result StaticDescribe(AAX_IEffectDescriptor* desc,
                                   const AAX_SIPlugSetupInfo& setupInfo);
  // The components' native render callback; each context's private data
  // leads to its instance.
  static void StaticRenderAudio(AAX_SIPlugRenderInfo* const inInstancesBegin[],
                                const void* inInstancesEnd);
  // The private-data field receives this instance; other fields are zeroed.
  AAX_Result ResetFieldData(AAX_CFieldIndex inFieldIndex, void* ioData,
                            uint32_t inDataSize) const override;
  // ---- end describe ----
};

} // namespace iplug
