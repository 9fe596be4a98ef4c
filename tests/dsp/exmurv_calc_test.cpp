// Calc: the rate's truncation and clamp, and what it leaves alone. The nine
// rate terms are derived from the prototype in exmurv_prototype_test.cpp.

#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "tests/dsp/exmurv_test_support.h"

namespace {

using murv::test::MakeFilter;

TEST(EXMURVCalc, TruncatesTowardZeroAndClamps) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double rate;
    double expected;
  } cases[] = {
      {0.0, 1.0},
      {0.5, 1.0},
      {-1.0, 1.0},
      {-0.0, 1.0},
      {1.0, 1.0},
      {1.999, 1.0},
      {2.0, 2.0},
      {44100.9, 44100.0},
      {47999.999, 47999.0},
      {48000.0, 48000.0},
      {192000.0, 192000.0},
      {192000.9, 192000.0},
      {192001.0, 192000.0},
      {384000.0, 192000.0},
      // outside the 32-bit range or not a number: the lowest integer, so the floor
      {1e12, 1.0},
      {-1e12, 1.0},
      {2147483648.0, 1.0},
      {kNaN, 1.0},
      {kInf, 1.0},
      {-kInf, 1.0},
      // the largest rates that still truncate within range end at the ceiling
      {2147483647.5, 192000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    EXMURV filter = MakeFilter(c.rate);
    EXPECT_EQ(filter.mRate, c.expected);
  }
}

TEST(EXMURVCalc, LeavesTheStateAlone) {
  EXMURV filter{};
  filter.mAmount = 0.25;
  filter.mOneMinusArea = 0.5;
  filter.mW1 = -3.0;
  filter.mW2 = 7.0;
  filter.Calc(48000.0);
  EXPECT_EQ(filter.mAmount, 0.25);
  EXPECT_EQ(filter.mOneMinusArea, 0.5);
  EXPECT_EQ(filter.mW1, -3.0);
  EXPECT_EQ(filter.mW2, 7.0);
}

TEST(EXMURVCalc, RecalcOfAnotherRateReplacesEveryTerm) {
  EXMURV moved = MakeFilter(22050.0);
  moved.Calc(96000.0);
  const EXMURV fresh = MakeFilter(96000.0);
  EXPECT_EQ(std::memcmp(&moved, &fresh, sizeof(EXMURV)), 0);
}

} // namespace
