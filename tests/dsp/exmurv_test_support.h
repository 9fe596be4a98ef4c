#pragma once

// Helpers shared by the enhancer filter's tests.

#include <bit>
#include <cmath>
#include <cstdint>

#include "dsp/EXMURV.h"

namespace murv::test {

// A filter as its owner prepares it: every field zero, cleared, rate terms set.
inline EXMURV MakeFilter(double rate) {
  EXMURV filter{};
  filter.Reset();
  filter.Calc(rate);
  return filter;
}

// The 64-bit linear congruential generator that tools/exmurv_reference.py uses;
// every step of the conversion to [-1, 1) is exact, so both give the same bits.
class Noise {
public:
  explicit Noise(uint64_t seed) : mState(seed) {}

  double Next() {
    mState = mState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(mState >> 11) * 0x1p-52 - 1.0;
  }

private:
  uint64_t mState;
};

// An output's bit pattern as the golden data holds it: every not-a-number as
// one pattern. Which operand's sign and payload a not-a-number carries depends
// on an operand order that the compiler may swap, so they are no part of a
// result.
inline uint64_t OutputBits(double x) {
  return std::isnan(x) ? 0x7FF8000000000000ull : std::bit_cast<uint64_t>(x);
}
inline uint32_t OutputBits(float x) {
  return std::isnan(x) ? 0x7FC00000u : std::bit_cast<uint32_t>(x);
}

} // namespace murv::test
