// Frequency response at 48000 Hz with settled controls, measured by running
// sine waves through Process.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "tests/dsp/exmurv_test_support.h"

namespace {

using murv::test::MakeFilter;

constexpr double kRate = 48000.0;

// Gain in dB at a whole-number frequency. The smoothers settle on silence first
// (20000 samples is 140 time constants); then one second of sine lets the filter
// settle and the next second, a whole number of periods of every frequency used,
// is projected onto sine and cosine. At amplitude 1e-3 the non-linearity moves
// the fundamental by about 1e-12 relative.
double MeasureGainDb(double amount, double area, int frequency) {
  EXMURV filter = MakeFilter(kRate);
  for (int n = 0; n < 20000; ++n)
    filter.Process(0.0, amount, area);
  constexpr double kAmplitude = 1e-3;
  constexpr int kLength = 48000;
  double inPhase = 0.0;
  double quadrature = 0.0;
  for (int n = 0; n < 2 * kLength; ++n) {
    const long long cycle = static_cast<long long>(frequency) * n % static_cast<long long>(kRate);
    const double phase = 2.0 * std::numbers::pi * static_cast<double>(cycle) / kRate;
    const double out = filter.Process(kAmplitude * std::sin(phase), amount, area);
    if (n >= kLength) {
      inPhase += out * std::sin(phase);
      quadrature += out * std::cos(phase);
    }
  }
  const double gain = 2.0 * std::hypot(inPhase, quadrature) / (kAmplitude * kLength);
  return 20.0 * std::log10(gain);
}

const int kFrequencies[] = {100, 1000, 5000, 20000};

TEST(EXMURVResponse, MatchesTheGainTable) {
  const struct {
    double p;
    double q;
    double db[4];
  } rows[] = {
      {0.0, 1.0, {2.4, 2.6, 2.6, 2.6}},      {0.0, 0.5, {2.4, 2.6, 2.6, 2.6}},
      {0.0, 0.0, {2.4, 2.6, 2.6, 2.6}},      {0.476, 1.0, {2.7, 5.6, 6.1, 6.1}},
      {0.476, 0.5, {2.6, 6.1, 6.8, 6.9}},    {0.476, 0.0, {2.6, 6.6, 8.0, 8.1}},
      {0.952, 1.0, {3.5, 13.5, 15.6, 15.7}}, {0.952, 0.5, {3.4, 14.8, 18.9, 19.2}},
      {0.952, 0.0, {3.2, 15.5, 25.4, 27.3}},
  };
  for (const auto& row : rows) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(testing::Message()
                   << "p " << row.p << " q " << row.q << " at " << kFrequencies[i] << " Hz");
      EXPECT_NEAR(MeasureGainDb(row.p, 1.0 - row.q, kFrequencies[i]), row.db[i], 0.1);
    }
  }
}

TEST(EXMURVResponse, AtZeroAmountAreaHasNoRole) {
  // The prototype's deviation is about 1.4e-6 dB; the measurement resolves far below that.
  for (int frequency : {30, 100, 1000, 5000, 20000}) {
    SCOPED_TRACE(testing::Message() << frequency << " Hz");
    const double firstOrder = MeasureGainDb(0.0, 1.0, frequency);
    for (double area : {0.75, 0.5, 0.25, 0.0}) {
      SCOPED_TRACE(testing::Message() << "area " << area);
      EXPECT_NEAR(MeasureGainDb(0.0, area, frequency), firstOrder, 1e-5);
    }
  }
}

TEST(EXMURVResponse, FirstOrderHighPassAtZeroAmountAndFullArea) {
  // With p = q = 0 the prototype is B1 s / (A1 s + A0) = g s / (s + w0), and the
  // bilinear transform maps the digital frequency to the analog one K tan(w / 2K).
  const double g = double{1.0602733e-06f} / double{7.885035e-07f};
  const double w0 = 2.0 * double{4.408585e-05f} / double{7.885035e-07f};
  EXPECT_NEAR(g, 1.34, 0.005);
  EXPECT_NEAR(w0 / (2.0 * std::numbers::pi), 17.8, 0.05);
  for (int frequency : {2, 10, 18, 50, 200, 1000, 12000}) {
    SCOPED_TRACE(testing::Message() << frequency << " Hz");
    const double w = 2.0 * kRate * std::tan(std::numbers::pi * frequency / kRate);
    const double expected = 20.0 * std::log10(g * w / std::hypot(w, w0));
    EXPECT_NEAR(MeasureGainDb(0.0, 1.0, frequency), expected, 1e-6);
  }
}

} // namespace
