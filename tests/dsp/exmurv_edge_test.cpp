// The non-linearity's worked values, recovery from non-finite input, the first-order case and
// an object that never saw Calc.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dsp/exmurv_test_support.h"

namespace {

using murv::test::MakeFilter;
using murv::test::Noise;

// With every field 0 but mNumLin, amount 0 and area 1, the first sample has
// p = q = 0, a0 = a0' = 4.408585e-05 and b0 = -mNumLin, so
// y = -(mNumLin * x) / 4.408585e-05. Setting mNumLin to that constant makes
// y = -x exactly for any x with a short mantissa (the constant is a float), and
// the result is the non-linearity of o = x.
double Shape(double o) {
  EXMURV filter{};
  filter.mNumLin = 4.408585e-05f;
  const double result = filter.Process(o, 0.0, 1.0);
  EXPECT_EQ(filter.mW1, o) << "the construction no longer passes o through";
  return result;
}

TEST(EXMURVShape, WorkedValues) {
  const struct {
    double o;
    double expected;
  } cases[] = {
      {0.0, 0.0},
      {1.0, 1.0}, // tanh(1) - tanh(1) cancels
      {-1.0, -1.0 + 0.002 * std::tanh(1.0)},
      {3.0, 3.0}, // both tanh terms are 1 beyond about 2.67
      {-3.0, -3.0 + 0.002},
      {2.75, 2.75},
      {-2.75, -2.75 + 0.002},
      {0x1p300, 0x1p300}, // o^4 overflows; tanh of infinity is still 1
      {-0x1p700, -0x1p700 + 0.002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.o);
    EXPECT_EQ(Shape(c.o), c.expected);
  }
}

TEST(EXMURVShape, SmallValuesLoseACubeAndGainAFourthPower) {
  for (double o : {0.0625, -0.0625, 0.125, -0.03125}) {
    SCOPED_TRACE(o);
    const double approx = o - 0.001 * o * o * o + 0.001 * o * o * o * o;
    // the first term left out is 0.001 o^9 / 3
    EXPECT_NEAR(Shape(o), approx, 0.001 * std::pow(std::fabs(o), 9));
    EXPECT_NE(Shape(o), o);
  }
}

// Noise under moving controls, from the filter's current state.
std::vector<double> RunStretch(EXMURV& filter, uint64_t seed, int length) {
  Noise noise(seed);
  std::vector<double> out;
  for (int n = 0; n < length; ++n) {
    out.push_back(filter.Process(0.5 * noise.Next(), n < length / 2 ? 0.7 : 0.2, 0.4));
  }
  return out;
}

TEST(EXMURVNonFinite, TheStateStartsAgainAfterTheBadSample) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double input;
    int kind; // FP_INFINITE, FP_NAN, or FP_NORMAL when the result's class is not the point
  } cases[] = {
      {kInf, FP_INFINITE}, {-kInf, FP_INFINITE}, {std::numeric_limits<double>::quiet_NaN(), FP_NAN},
      {1e300, FP_NORMAL},  {-1e300, FP_NORMAL},  {std::numeric_limits<double>::max(), FP_NORMAL}};
  for (double rate : {1.0, 48000.0, 192000.0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, input " << c.input);
      EXMURV filter = MakeFilter(rate);
      RunStretch(filter, 1, 500);
      EXMURV twin = filter;
      twin.Process(0.25, 0.5, 0.5);

      const double first = filter.Process(c.input, 0.5, 0.5);
      if (c.kind != FP_NORMAL) {
        EXPECT_EQ(std::fpclassify(first), c.kind) << first;
      }
      // The smoothers never see the input; the recursion starts from 0.
      EXPECT_EQ(filter.mAmount, twin.mAmount);
      EXPECT_EQ(filter.mOneMinusArea, twin.mOneMinusArea);
      EXPECT_EQ(std::bit_cast<uint64_t>(filter.mW1), 0u);
      EXPECT_EQ(std::bit_cast<uint64_t>(filter.mW2), 0u);

      twin.mW1 = twin.mW2 = 0.0;
      const std::vector<double> after = RunStretch(filter, 2, 2000);
      for (double out : after)
        ASSERT_TRUE(std::isfinite(out)) << out;
      EXPECT_EQ(after, RunStretch(twin, 2, 2000));

      filter.Reset();
      EXMURV fresh = MakeFilter(rate);
      EXPECT_EQ(RunStretch(filter, 3, 1000), RunStretch(fresh, 3, 1000));
    }
  }
}

TEST(EXMURVNonFinite, AStateJustWithinTheLimitStaysAndKeepsTheNextResultFinite) {
  // The limit is low enough that the following sample's products (F^2 w1 the
  // largest) cannot overflow, at any rate and at the controls' extremes.
  const double below = std::nextafter(1e280, 0.0);
  for (double rate : {1.0, 8000.0, 48000.0, 192000.0}) {
    for (double p : {0.0, 0.952}) {
      for (double q : {0.0, 1.0}) {
        for (double sign : {1.0, -1.0}) {
          SCOPED_TRACE(testing::Message() << rate << " Hz, p " << p << ", q " << q);
          EXMURV filter = MakeFilter(rate);
          filter.mAmount = p;
          filter.mOneMinusArea = q;
          filter.mW1 = sign * below;
          filter.mW2 = -sign * below;
          const double result = filter.Process(sign * 1e270, p, 1.0 - q);
          EXPECT_TRUE(std::isfinite(result)) << result;
          // The values that went in were within the limit: the new mW2 keeps
          // the old mW1, unless the new mW1 is beyond it and both are cleared.
          EXPECT_TRUE(filter.mW2 == sign * below || (filter.mW1 == 0.0 && filter.mW2 == 0.0));
        }
      }
    }
  }
  // At the limit itself the state is cleared.
  EXMURV atLimit = MakeFilter(48000.0);
  atLimit.mW1 = 1e280;
  atLimit.Process(0.0, 0.5, 0.5);
  EXPECT_EQ(atLimit.mW1, 0.0);
  EXPECT_EQ(atLimit.mW2, 0.0);
}

// Feeds a lasting half-rate component of amplitude `a` and returns mW1 after
// every sample.
std::vector<double> RunHalfRate(EXMURV& filter, double amount, double area, double a, int length,
                                std::vector<double>* results = nullptr) {
  std::vector<double> state;
  for (int n = 0; n < length; ++n) {
    const double out = filter.Process(n % 2 == 0 ? a : -a, amount, area);
    if (results) results->push_back(out);
    state.push_back(filter.mW1);
  }
  return state;
}

TEST(EXMURVFirstOrder, HalfRateInputGrowsTheStateButNotTheResult) {
  constexpr double kRate = 48000.0;
  constexpr double kA = 1e-3;
  constexpr int kLength = 20000;
  // At p = q = 0 the denominator is a0 (1 + z^-1)(1 - r z^-1) with
  // r = (A1 K - A0) / (A1 K + A0), A1 K = 7.885035e-07 F: the state grows by
  // a / (1 + r) per sample, about a / 2, and the result settles at the
  // first-order gain B1 / A1, about 1.34.
  const double a1k = double{7.885035e-07f} * kRate;
  const double r = (a1k - double{4.408585e-05f}) / (a1k + double{4.408585e-05f});
  const double slope = kA / (1.0 + r);
  const double gain = double{1.0602733e-06f} / double{7.885035e-07f};
  EXPECT_NEAR(slope / kA, 0.5, 0.002);

  EXMURV fromReset = MakeFilter(kRate);
  std::vector<double> results;
  const auto state = RunHalfRate(fromReset, 0.0, 1.0, kA, kLength, &results);
  const double growth = (std::fabs(state[kLength - 1]) - std::fabs(state[kLength / 2 - 1]));
  EXPECT_NEAR(growth / (kLength / 2) / slope, 1.0, 1e-9);
  for (int n = kLength / 2; n < kLength; ++n) {
    ASSERT_NEAR(std::fabs(results[n]) / (kA * gain), 1.0, 1e-6) << n;
  }

  // A smoother at its subnormal end value makes every p term vanish: the same.
  EXMURV atSubnormalEnd = MakeFilter(kRate);
  atSubnormalEnd.mAmount = 71 * std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(RunHalfRate(atSubnormalEnd, 0.0, 1.0, kA, kLength), state);
}

TEST(EXMURVFirstOrder, AnyPOrQAboveZeroKeepsTheStateBounded) {
  constexpr double kA = 1e-3;
  constexpr int kLength = 20000;
  const struct {
    double amount;
    double area;
  } cases[] = {{0.0, 0.5}, {0.0, 0.0}, {0.476, 1.0}, {0.952, 0.0}, {0.05, 1.0}};
  for (double rate : {22050.0, 48000.0, 192000.0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, " << c.amount << ", " << c.area);
      EXMURV filter = MakeFilter(rate);
      const auto state = RunHalfRate(filter, c.amount, c.area, kA, kLength);
      auto peak = [&](int from, int to) {
        double m = 0.0;
        for (int n = from; n < to; ++n)
          m = std::max(m, std::fabs(state[n]));
        return m;
      };
      // No growth: the swing of the last quarter is no higher than that of the
      // second (where the first-order case has more than doubled it).
      const double early = peak(kLength / 4, kLength / 2);
      const double late = peak(3 * kLength / 4, kLength);
      EXPECT_LE(late, early * (1.0 + 1e-9));
      EXPECT_LT(late, 100 * kA);
    }
  }
}

TEST(EXMURVAllZero, ReturnsZeroWhileTheStateGrows) {
  // Every field 0 and no Calc: a0 = a2 = 4.408585e-05 and a1 twice that (a
  // double pole at z = -1) while every numerator coefficient is 0.
  const struct {
    double input;
    double amount;
    double area;
  } cases[] = {{1.0, 0.0, 1.0}, {-0.5, 0.5, 0.3}, {1e-3, 0.952, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXMURV filter{};
    for (int n = 1; n <= 2000; ++n) {
      ASSERT_EQ(filter.Process(c.input, c.amount, c.area), 0.0) << n;
      if (n == 1000) {
        EXPECT_GT(std::fabs(filter.mW1), 400 * std::fabs(c.input));
      }
    }
    EXPECT_GT(std::fabs(filter.mW1), 900 * std::fabs(c.input));
  }
  EXMURV silent{};
  for (int n = 0; n < 100; ++n)
    ASSERT_EQ(silent.Process(0.0, 0.5, 0.5), 0.0);
  EXPECT_EQ(silent.mW1, 0.0);
  EXPECT_EQ(silent.mW2, 0.0);

  EXMURV noisy{};
  Noise noise(5);
  for (int n = 0; n < 1000; ++n)
    ASSERT_EQ(noisy.Process(noise.Next(), 0.3, 0.6), 0.0);
}

} // namespace
