#pragma once

#include <cstdint>

#include "AAX.h"

// The host's transport state, reached through the transport node of a
// component (AAX_IMIDINode::GetTransport). Implemented by the host.
class AAX_ITransport {
public:
  virtual ~AAX_ITransport() = default;
  virtual AAX_Result GetCurrentTempo(double* outBeatsPerMinute) const = 0;
  virtual AAX_Result GetCurrentMeter(int32_t* outNumerator, int32_t* outDenominator) const = 0;
  virtual AAX_Result IsTransportPlaying(bool* outPlaying) const = 0;
  // Position of the first sample of the current render call.
  virtual AAX_Result GetCurrentNativeSampleLocation(int64_t* outSample) const = 0;
  virtual AAX_Result GetCurrentTickPosition(int64_t* outTicks) const = 0;
  virtual AAX_Result GetCurrentLoopPosition(bool* outLooping, int64_t* outLoopStartTick,
                                            int64_t* outLoopEndTick) const = 0;
};
