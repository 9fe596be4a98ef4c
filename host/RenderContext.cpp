#include "host/RenderContext.h"

#include <algorithm>
#include <cstring>

#include "AAX_Errors.h"
#include "host/HostError.h"

namespace murvhost {

namespace {
constexpr int64_t kTicksPerQuarter = 960000;
constexpr size_t kMaxAuxFrames = 1 << 16;
// Render calls up to this length allocate nothing on the host's side.
constexpr size_t kReservedFrames = 8192;
} // namespace

AAX_Result HostTransport::GetCurrentTempo(double* outBeatsPerMinute) const {
  if (!outBeatsPerMinute) return AAX_ERROR_NULL_OBJECT;
  *outBeatsPerMinute = 120.0;
  return AAX_SUCCESS;
}

AAX_Result HostTransport::GetCurrentMeter(int32_t* outNumerator, int32_t* outDenominator) const {
  if (!outNumerator || !outDenominator) return AAX_ERROR_NULL_OBJECT;
  *outNumerator = 4;
  *outDenominator = 4;
  return AAX_SUCCESS;
}

AAX_Result HostTransport::IsTransportPlaying(bool* outPlaying) const {
  if (!outPlaying) return AAX_ERROR_NULL_OBJECT;
  *outPlaying = false;
  return AAX_SUCCESS;
}

AAX_Result HostTransport::GetCurrentNativeSampleLocation(int64_t* outSample) const {
  if (!outSample) return AAX_ERROR_NULL_OBJECT;
  *outSample = mSample;
  return AAX_SUCCESS;
}

AAX_Result HostTransport::GetCurrentTickPosition(int64_t* outTicks) const {
  if (!outTicks) return AAX_ERROR_NULL_OBJECT;
  *outTicks = 0;
  return AAX_SUCCESS;
}

AAX_Result HostTransport::GetCurrentLoopPosition(bool* outLooping, int64_t* outLoopStartTick,
                                                 int64_t* outLoopEndTick) const {
  if (!outLooping || !outLoopStartTick || !outLoopEndTick) return AAX_ERROR_NULL_OBJECT;
  *outLooping = false;
  *outLoopStartTick = 0;
  *outLoopEndTick = 4 * kTicksPerQuarter;
  return AAX_SUCCESS;
}

AAX_Result HostMIDINode::PostMIDIPacket(AAX_CMidiPacket* inPacket) {
  if (!inPacket) return AAX_ERROR_NULL_OBJECT;
  mPosted.push_back(*inPacket);
  return AAX_SUCCESS;
}

void* RenderContext::NewBlock(size_t bytes) {
  const size_t count =
      std::max<size_t>(1, (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
  mBlocks.push_back(std::make_unique<Block>(count));
  std::memset(mBlocks.back()->data(), 0, count * sizeof(std::max_align_t));
  return mBlocks.back()->data();
}

RenderContext::RenderContext(const ComponentRecord& component, AAX_IEffectParameters& effect)
    : mComponent(component) {
  if (!component.processProc) throw HostError("the component declares no render callback");
  mInputChannels = component.InputChannels();
  mOutputChannels = component.OutputChannels();
  if (mInputChannels <= 0 || mOutputChannels <= 0)
    throw HostError("the component declares no input or output stem format");

  AAX_CFieldIndex highest = -1;
  for (const FieldRecord& field : component.fields)
    highest = std::max(highest, field.index);
  mFields.assign(static_cast<size_t>(std::max(highest + 1, AAX_kMinimumContextFields)), nullptr);

  mInputBuffers.resize(static_cast<size_t>(mInputChannels));
  for (std::vector<float>& buffer : mInputBuffers)
    buffer.reserve(kReservedFrames);
  mInputPointers.assign(static_cast<size_t>(mInputChannels), nullptr);
  mOutputPointers.assign(static_cast<size_t>(mOutputChannels), nullptr);

  for (const FieldRecord& field : component.fields) {
    void*& slot = mFields[static_cast<size_t>(field.index)];
    if (slot)
      throw HostError("the component declares field " + std::to_string(field.index) + " twice");
    switch (field.kind) {
    case FieldKind::AudioIn:
      slot = mInputPointers.data();
      break;
    case FieldKind::AudioOut:
      slot = mOutputPointers.data();
      break;
    case FieldKind::AudioBufferLength:
      slot = &mFrames;
      break;
    case FieldKind::SampleRate:
      slot = &mSampleRate;
      break;
    case FieldKind::Clock:
      slot = &mClock;
      break;
    case FieldKind::SideChainIn:
      slot = &mSideChainChannel;
      break;
    case FieldKind::AuxOutputStem: {
      const int32_t channels =
          AAX_STEM_FORMAT_CHANNEL_COUNT(static_cast<uint32_t>(field.stemFormat));
      auto pointers = std::make_unique<std::vector<float*>>();
      for (int32_t c = 0; c < channels; ++c) {
        mAuxBuffers.emplace_back(kMaxAuxFrames, 0.0f);
        pointers->push_back(mAuxBuffers.back().data());
      }
      slot = pointers->data();
      mAuxPointers.push_back(std::move(pointers));
      break;
    }
    case FieldKind::Meters:
      slot = NewBlock(std::max<size_t>(1, field.meterIDs.size()) * sizeof(float));
      break;
    case FieldKind::MIDINode:
      mNodes.push_back(std::make_unique<HostMIDINode>(field.nodeType, &mTransport));
      slot = mNodes.back().get();
      break;
    case FieldKind::PrivateData: {
      slot = NewBlock(static_cast<size_t>(field.dataSize));
      const AAX_Result result =
          effect.ResetFieldData(field.index, slot, static_cast<uint32_t>(field.dataSize));
      if (result != AAX_SUCCESS)
        throw HostError("the instance refused its private data: " + AAX_ResultText(result));
      break;
    }
    case FieldKind::DataInPort:
      slot = NewBlock(static_cast<size_t>(field.dataSize));
      break;
    }
  }
}

void RenderContext::Render(const float* const* inputs, float* const* outputs, int32_t frames) {
  if (frames < 0) throw HostError("a render call cannot have fewer than 0 frames");
  if (!inputs || !outputs) throw HostError("a render call needs input and output buffers");
  for (int32_t c = 0; c < mInputChannels; ++c) {
    std::vector<float>& buffer = mInputBuffers[static_cast<size_t>(c)];
    if (!inputs[c]) throw HostError("input channel " + std::to_string(c + 1) + " has no buffer");
    buffer.assign(inputs[c], inputs[c] + frames);
    mInputPointers[static_cast<size_t>(c)] = buffer.data();
  }
  for (int32_t c = 0; c < mOutputChannels; ++c) {
    if (!outputs[c]) throw HostError("output channel " + std::to_string(c + 1) + " has no buffer");
    mOutputPointers[static_cast<size_t>(c)] = outputs[c];
  }
  if (!mAuxBuffers.empty() && static_cast<size_t>(frames) > kMaxAuxFrames)
    throw HostError("a render call with auxiliary outputs takes at most " +
                    std::to_string(kMaxAuxFrames) + " frames");
  mFrames = frames;
  mTransport.SetSampleLocation(static_cast<int64_t>(mClock));
  void* const instances[1] = {Context()};
  mComponent.processProc(instances, instances + 1);
  mClock += static_cast<AAX_CTimestamp>(frames);
}

} // namespace murvhost
