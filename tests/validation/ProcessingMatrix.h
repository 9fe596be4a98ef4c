#pragma once

// The processing matrix: host rates, buffer sizes and channel counts, each
// cell rendered with white noise at full scale, with "Bypass" 0 and with
// silence, and sessions of random buffer sizes from 0 up. The matrix test and
// the real-time test run the same cells; the latter watches every render call.

#include <vector>

#include "tests/validation/ValidationSupport.h"

namespace murvvalid {

inline constexpr float kMatrixRates[] = {22050.0f,  44100.0f,  48000.0f,   88200.0f,  96000.0f,
                                         192000.0f, 384000.0f, 1234.5678f, 123456.78f};
inline constexpr int kMatrixBlocks[] = {1, 7, 32, 64, 100, 128, 512, 1024, 4096, 8192};

struct Cell {
  Flavour flavour = Flavour::Mac;
  float rate = 48000.0f;
  int block = 512;
  int channels = 2;
};

// Sees every render call of a cell; the real-time test counts what each does.
class RenderWatch {
public:
  virtual ~RenderWatch() = default;
  virtual void Begin() = 0;
  virtual void End(const char* phase, int frames) = 0;
};

// One cell: noise through an instance with random settings (every output
// sample finite and normal or zero, the input handed to the plug-in never
// written), then the same instance with "Bypass" 0 (the input comes back bit
// for bit), then silence through a fresh instance (the alternating offset
// exactly) and with "Mix" 0 (exactly 0). Fails the current test on a fault.
void RunCell(const Cell& cell, Random& random, RenderWatch* watch);

// The buffer sizes of one session: from 0 up to 8192, small ones most often,
// with 0 and 8192 among them.
std::vector<int> RandomBlockSizes(Random& random, int count);

// One session of calls of the given sizes (0 included) at `cell`'s rate and
// channels: noise with random settings (finite, input untouched), silence
// (the offset alternates across calls, and an empty call does not advance
// it), and the property that, once the block size has grown to 8192, how the
// stream is cut into calls changes no output bit.
void RunRandomSizes(const Cell& cell, const std::vector<int>& sizes, Random& random,
                    RenderWatch* watch);

} // namespace murvvalid
