// The two control smoothers inside Process, and what Reset keeps.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dsp/exmurv_test_support.h"

namespace {

using murv::test::MakeFilter;
using murv::test::Noise;

const double kPole = 0.993f;
const double kStep = 0.007f;

TEST(EXMURVSmoother, FirstSampleAfterResetTakesOneStep) {
  const struct {
    double amount;
    double area;
  } cases[] = {{0.952, 0.0}, {0.476, 0.5}, {0.1, 1.0}, {0.0, 0.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << ", " << c.area);
    EXMURV filter = MakeFilter(48000.0);
    filter.Process(0.25, c.amount, c.area);
    EXPECT_EQ(filter.mAmount, c.amount * kStep);
    EXPECT_EQ(filter.mOneMinusArea, (1.0 - c.area) * kStep);
  }
}

// p_n = target * step * (1 - pole^n) / (1 - pole) after n samples from 0
long double Trajectory(double target, int n) {
  const long double pole = kPole;
  return target * static_cast<long double>(kStep) *
         (1.0L - std::pow(pole, static_cast<long double>(n))) / (1.0L - pole);
}

TEST(EXMURVSmoother, FollowsTheOnePoleTrajectoryAndSettlesBelowTheTarget) {
  const struct {
    double amount;
    double area;
  } cases[] = {{0.952, 0.25}, {0.3, 0.0}, {0.05, 0.9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << ", " << c.area);
    EXMURV filter = MakeFilter(44100.0);
    const double targets[2] = {c.amount, 1.0 - c.area};
    double previous[2] = {0.0, 0.0};
    for (int n = 1; n <= 20000; ++n) {
      filter.Process(0.0, c.amount, c.area);
      const double values[2] = {filter.mAmount, filter.mOneMinusArea};
      for (int i = 0; i < 2; ++i) {
        // from below, without overshoot, until it stops at its end value
        ASSERT_GE(values[i], previous[i]) << n;
        ASSERT_LT(values[i], targets[i]) << n;
        previous[i] = values[i];
        if (n <= 2000) {
          ASSERT_NEAR(values[i] / Trajectory(targets[i], n), 1.0, 1e-12) << n;
        }
        // one time constant: 1 - 1/e of the way
        if (n == 142) {
          EXPECT_NEAR(values[i] / targets[i], 1.0 - std::exp(-1.0), 2e-3);
        }
      }
    }
    // settled at (1 - 4.1e-06) of the target; the bounds pin both shown digits
    for (int i = 0; i < 2; ++i) {
      const double shortfall = 1.0 - previous[i] / targets[i];
      EXPECT_GT(shortfall, 4.05e-06);
      EXPECT_LT(shortfall, 4.15e-06);
    }
  }
}

TEST(EXMURVSmoother, FallingToZeroEndsAtSeventyOneSubnormalSteps) {
  // Holds while the thread does not flush subnormal numbers, as in this test.
  const double end = 71 * std::numeric_limits<double>::denorm_min();
  EXMURV filter = MakeFilter(48000.0);
  for (int n = 0; n < 3000; ++n)
    filter.Process(0.0, 0.5, 0.5);
  for (int n = 0; n < 110000; ++n)
    filter.Process(0.0, 0.0, 1.0);
  EXPECT_EQ(filter.mAmount, end);
  EXPECT_EQ(filter.mOneMinusArea, end);
  EXPECT_NEAR(end, 3.5e-322, 0.05e-322);
  for (int n = 0; n < 1000; ++n) {
    filter.Process(0.0, 0.0, 1.0);
    ASSERT_EQ(filter.mAmount, end);
  }
}

TEST(EXMURVSmoother, ZeroTargetFromResetStaysExactlyZero) {
  EXMURV filter = MakeFilter(48000.0);
  Noise noise(3);
  for (int n = 0; n < 5000; ++n) {
    filter.Process(noise.Next(), 0.0, 1.0);
    ASSERT_EQ(filter.mAmount, 0.0);
    ASSERT_EQ(filter.mOneMinusArea, 0.0);
  }
}

// Runs a fixed stretch of noise under moving controls and returns the results.
std::vector<double> RunStretch(EXMURV& filter) {
  Noise noise(11);
  std::vector<double> out;
  for (int n = 0; n < 600; ++n) {
    const double amount = n < 300 ? 0.8 : 0.2;
    out.push_back(filter.Process(noise.Next() * 0.5, amount, 0.4));
  }
  return out;
}

TEST(EXMURVSmoother, ResetClearsTheStateAndKeepsTheRateTerms) {
  EXMURV filter = MakeFilter(96000.0);
  filter.Calc(44100.0);
  RunStretch(filter);
  const EXMURV before = filter;
  filter.Reset();
  EXPECT_EQ(filter.mAmount, 0.0);
  EXPECT_EQ(filter.mOneMinusArea, 0.0);
  EXPECT_EQ(filter.mW1, 0.0);
  EXPECT_EQ(filter.mW2, 0.0);
  EXPECT_EQ(filter.mRate, before.mRate);
  EXPECT_EQ(filter.mA0P2, before.mA0P2);
  EXPECT_EQ(filter.mA0P1Rate, before.mA0P1Rate);
  EXPECT_EQ(filter.mA0Q, before.mA0Q);
  EXPECT_EQ(filter.mRateSq, before.mRateSq);
  EXPECT_EQ(filter.mNumLin, before.mNumLin);
  EXPECT_EQ(filter.mA0P1, before.mA0P1);
  EXPECT_EQ(filter.mA2Q, before.mA2Q);
  EXPECT_EQ(filter.mA2P2, before.mA2P2);
  EXPECT_EQ(filter.mA2P1, before.mA2P1);

  // Processing after the Reset, without a new Calc, is that of the last rate.
  EXMURV at44100 = MakeFilter(44100.0);
  EXMURV at96000 = MakeFilter(96000.0);
  const auto afterReset = RunStretch(filter);
  EXPECT_EQ(afterReset, RunStretch(at44100));
  EXPECT_NE(afterReset, RunStretch(at96000));
}

} // namespace
