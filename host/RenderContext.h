#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "AAX_IEffectParameters.h"
#include "AAX_IMIDINode.h"
#include "host/Description.h"

namespace murvhost {

// A stopped transport at 120 beats per minute in 4/4 whose position follows
// the rendered samples.
class HostTransport : public AAX_ITransport {
public:
  AAX_Result GetCurrentTempo(double* outBeatsPerMinute) const override;
  AAX_Result GetCurrentMeter(int32_t* outNumerator, int32_t* outDenominator) const override;
  AAX_Result IsTransportPlaying(bool* outPlaying) const override;
  AAX_Result GetCurrentNativeSampleLocation(int64_t* outSample) const override;
  AAX_Result GetCurrentTickPosition(int64_t* outTicks) const override;
  AAX_Result GetCurrentLoopPosition(bool* outLooping, int64_t* outLoopStartTick,
                                    int64_t* outLoopEndTick) const override;

  void SetSampleLocation(int64_t sample) { mSample = sample; }

private:
  int64_t mSample = 0;
};

// The transport node: its transport is the host's; no MIDI comes in through
// it and none can be posted to it.
class HostTransportNode : public AAX_IMIDINode {
public:
  AAX_CMidiStream* GetNodeBuffer() override { return &mNoPackets; }
  AAX_Result PostMIDIPacket(AAX_CMidiPacket* inPacket) override;
  AAX_ITransport* GetTransport() override { return &mTransport; }
  void SetSampleLocation(int64_t sample) { mTransport.SetSampleLocation(sample); }

private:
  AAX_CMidiStream mNoPackets;
  HostTransport mTransport;
};

// The render context of one instance of a component (see AAX_Callbacks.h):
// the pointer-sized fields and everything they point at. It serves what a
// file render needs: audio in and out, the buffer length, the clock, the
// transport node and private data. Input samples are copied into the
// context's own buffers, so the plug-in never writes the caller's input.
// Render calls of up to 8192 frames allocate nothing.
class RenderContext {
public:
  // Throws HostError when the component's declarations cannot be served: no
  // render callback, no stem formats, a field declared twice, or a kind of
  // field it does not serve ("the effect declares meters, which murv-host
  // cannot render").
  RenderContext(const ComponentRecord& component, AAX_IEffectParameters& effect);

  int32_t InputChannels() const { return mInputChannels; }
  int32_t OutputChannels() const { return mOutputChannels; }

  // One render call of `frames` frames (0 or more: a host may call with an
  // empty buffer).
  void Render(const float* const* inputs, float* const* outputs, int32_t frames);
  // The copy of input channel `channel` that the plug-in received in the last
  // render call (its first `frames` samples), so that a caller can check that
  // the plug-in left it alone; null for a channel that does not exist.
  const float* PluginInput(int32_t channel) const {
    return channel >= 0 && channel < mInputChannels
               ? mInputBuffers[static_cast<size_t>(channel)].data()
               : nullptr;
  }

  // The context as the callback receives it.
  void* Context() { return mFields.data(); }

private:
  using Block = std::vector<std::max_align_t>;
  void* NewBlock(size_t bytes);

  ComponentRecord mComponent;
  std::vector<void*> mFields;
  int32_t mInputChannels = 0;
  int32_t mOutputChannels = 0;
  std::vector<std::vector<float>> mInputBuffers;
  std::vector<float*> mInputPointers;
  std::vector<float*> mOutputPointers;
  int32_t mFrames = 0;
  AAX_CTimestamp mClock = 0;
  HostTransportNode mTransportNode;
  std::vector<std::unique_ptr<Block>> mBlocks;
};

} // namespace murvhost
