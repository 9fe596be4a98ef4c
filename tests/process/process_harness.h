#pragma once

// An instance driven the way the host drives one, without loading a module:
// made through MakePlug, initialised with a host controller at a rate and a
// channel count, rendered through the components' render callback.

#include <memory>
#include <vector>

#include "AAX_CIPlugParameters.h"
#include "AAX_Callbacks.h"
#include "host/HostController.h"
#include "plugin/MURV.h"

namespace murv::test {

class EffectHarness {
public:
  explicit EffectHarness(float sampleRate = 48000.0f, int channels = 2,
                         AAX_IAutomationDelegate* automation = nullptr)
      : mChannels(channels),
        mController("com.zentrove.murv", sampleRate,
                    channels == 1 ? AAX_eStemFormat_Mono : AAX_eStemFormat_Stereo,
                    channels == 1 ? AAX_eStemFormat_Mono : AAX_eStemFormat_Stereo),
        mPlug(static_cast<MURV*>(iplug::MakePlug(iplug::InstanceInfo{}))) {
    mInitResult = mPlug->Initialize(&mController, automation);
    mPlug->ResetFieldData(AAX_FIELD_INDEX(iplug::AAX_SIPlugRenderInfo, mPrivateData), &mPrivate,
                          sizeof mPrivate);
  }
  ~EffectHarness() { mPlug->Uninitialize(); }
  EffectHarness(const EffectHarness&) = delete;
  EffectHarness& operator=(const EffectHarness&) = delete;

  MURV& Plug() { return *mPlug; }
  MURV* operator->() { return mPlug.get(); }
  AAX_Result InitResult() const { return mInitResult; }
  int Channels() const { return mChannels; }

  AAX_Result Update(const char* id, double normalized) {
    return mPlug->UpdateParameterNormalizedValue(id, normalized, AAX_eUpdateSource_Parameter);
  }

  // One render call with the host's channel pointers (Channels() of each).
  void Render(const float* const* inputs, float* const* outputs, int32_t frames) {
    iplug::AAX_SIPlugRenderInfo info{};
    info.mAudioInputs = const_cast<float* const*>(inputs);
    info.mAudioOutputs = outputs;
    info.mNumSamples = &frames;
    info.mPrivateData = &mPrivate;
    iplug::AAX_SIPlugRenderInfo* const contexts[1] = {&info};
    iplug::AAX_CIPlugParameters::StaticRenderAudio(contexts, contexts + 1);
  }

  // Renders `frames` frames from `in` (per channel, from `offset`) into `out`.
  void Render(const std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out,
              int offset, int frames) {
    std::vector<const float*> inPtrs;
    std::vector<float*> outPtrs;
    for (int c = 0; c < mChannels; ++c) {
      inPtrs.push_back(in[static_cast<size_t>(c)].data() + offset);
      outPtrs.push_back(out[static_cast<size_t>(c)].data() + offset);
    }
    Render(inPtrs.data(), outPtrs.data(), frames);
  }

private:
  int mChannels;
  murvhost::HostController mController;
  std::unique_ptr<MURV> mPlug;
  iplug::AAX_SIPlugPrivateData mPrivate{};
  AAX_Result mInitResult = AAX_SUCCESS;
};

// A parameter value set the way the framework sets one, then its change hook.
inline void SetParamValue(MURV& plug, int paramIdx, double value) {
  plug.GetParam(paramIdx)->Set(value);
  plug.OnParamChange(paramIdx, iplug::kHost);
}

} // namespace murv::test
