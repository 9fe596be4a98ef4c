/*
 * Serves one component's render callback from the host side. The constructor checks the declared
 * fields, refuses any kind it cannot fill, and builds a table indexed by field index whose slots
 * point at host-owned storage: the channel pointer arrays, the frame count, the clock, the
 * transport node and zeroed private data blocks. Render copies the inputs into reserved host
 * buffers, points the arrays at them and at the caller's outputs, calls the callback with the one
 * context, then advances the clock by the frame count. The transport answers fixed values except
 * the sample location, which Render updates before each call.
 */
#include "host/RenderContext.h"

#include <algorithm>
#include <cstring>

#include "AAX_Errors.h"
#include "host/HostError.h"

namespace murvhost {

namespace {
// Makes the reported loop end, with looping off, four quarter notes: 3,840,000 ticks.
constexpr int64_t kTicksPerQuarter = 960000;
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

AAX_Result HostTransportNode::PostMIDIPacket(AAX_CMidiPacket* inPacket) {
  // A packet is refused as unimplemented, and a null one as a null object.
  return inPacket ? AAX_ERROR_UNIMPLEMENTED : AAX_ERROR_NULL_OBJECT;
}

namespace {

// The words for a kind of field that murv-host does not serve; null for one
// that it does.
const char* Unserved(const FieldRecord& field) {
  // The kinds answered with null get slots in the constructor's switch. The final return covers a
  // value outside the enumeration.
  switch (field.kind) {
  case FieldKind::AudioIn:
  case FieldKind::AudioOut:
  case FieldKind::AudioBufferLength:
  case FieldKind::Clock:
  case FieldKind::PrivateData:
    return nullptr;
  case FieldKind::MIDINode:
    return field.nodeType == AAX_eMIDINodeType_Transport ? nullptr
                                                         : "MIDI nodes other than the transport";
  case FieldKind::SampleRate:
    return "a sample rate field";
  case FieldKind::SideChainIn:
    return "a side-chain input";
  case FieldKind::AuxOutputStem:
    return "auxiliary outputs";
  case FieldKind::Meters:
    return "meters";
  case FieldKind::DataInPort:
    return "data ports";
  }
  return "a field of an unknown kind";
}

} // namespace

void* RenderContext::NewBlock(size_t bytes) {
  // Rounds up to whole max_align_t units so the block is aligned for any type, with at least one
  // unit. If a unit is 16 bytes, 20 bytes gives 2 units and 0 bytes gives 1. The zeroed block
  // lives in mBlocks as long as the context.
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

  // Starting at -1 means a component with no fields gets a table of AAX_kMinimumContextFields
  // slots.
  AAX_CFieldIndex highest = -1;
  for (const FieldRecord& field : component.fields) {
    if (const char* what = Unserved(field))
      throw HostError(std::string("the effect declares ") + what +
                      ", which murv-host cannot render");
    highest = std::max(highest, field.index);
  }
  // Slots between the declared indices stay null.
  mFields.assign(static_cast<size_t>(std::max(highest + 1, AAX_kMinimumContextFields)), nullptr);

  mInputBuffers.resize(static_cast<size_t>(mInputChannels));
  // Reserving means the assign in Render allocates nothing for calls up to kReservedFrames.
  for (std::vector<float>& buffer : mInputBuffers)
    buffer.reserve(kReservedFrames);
  // Field slots point at these arrays' data, so the arrays are sized once here and never resized.
  mInputPointers.assign(static_cast<size_t>(mInputChannels), nullptr);
  mOutputPointers.assign(static_cast<size_t>(mOutputChannels), nullptr);

  for (const FieldRecord& field : component.fields) {
    void*& slot = mFields[static_cast<size_t>(field.index)];
    // A filled slot means the index was declared twice; every served kind gives a non-null slot.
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
    case FieldKind::Clock:
      slot = &mClock;
      break;
    case FieldKind::MIDINode:
      slot = &mTransportNode;
      break;
    case FieldKind::PrivateData: {
      slot = NewBlock(static_cast<size_t>(field.dataSize));
      // The instance initialises its zeroed block; a refusal aborts the construction.
      const AAX_Result result =
          effect.ResetFieldData(field.index, slot, static_cast<uint32_t>(field.dataSize));
      if (result != AAX_SUCCESS)
        throw HostError("the instance refused its private data: " + AAX_ResultText(result));
      break;
    }
    default: // refused above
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
    // Inputs are copied, so writes through the input pointers never reach the caller's buffers;
    // outputs are passed straight through.
    buffer.assign(inputs[c], inputs[c] + frames);
    mInputPointers[static_cast<size_t>(c)] = buffer.data();
  }
  for (int32_t c = 0; c < mOutputChannels; ++c) {
    if (!outputs[c]) throw HostError("output channel " + std::to_string(c + 1) + " has no buffer");
    mOutputPointers[static_cast<size_t>(c)] = outputs[c];
  }
  mFrames = frames;
  // The callback sees the clock before this block; e.g. after two calls of 512 frames, the third
  // sees 1024.
  mTransportNode.SetSampleLocation(static_cast<int64_t>(mClock));
  // One instance per call, passed as the range [instances, instances + 1).
  void* const instances[1] = {Context()};
  mComponent.processProc(instances, instances + 1);
  mClock += static_cast<AAX_CTimestamp>(frames);
}

} // namespace murvhost
