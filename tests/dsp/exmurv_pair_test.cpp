// ProcessPair against EXMURV::Process: for any state, rate, input, amount and
// area, the pair gives the same result bits frame by frame and leaves both
// objects with the same field bits as two Process calls per frame would.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/EXMURVPair.h"
#include "tests/dsp/exmurv_test_support.h"

namespace {

using murv::test::Noise;

// Bitwise equality of whole objects: every field, NaN included.
::testing::AssertionResult SameObject(const EXMURV& expected, const EXMURV& actual) {
  if (std::memcmp(&expected, &actual, sizeof(EXMURV)) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "p " << expected.mAmount << " / " << actual.mAmount << ", q " << expected.mOneMinusArea
         << " / " << actual.mOneMinusArea << ", w1 " << expected.mW1 << " / " << actual.mW1;
}

::testing::AssertionResult SameBits(const std::vector<double>& expected,
                                    const std::vector<double>& actual) {
  for (size_t i = 0; i < expected.size(); ++i)
    if (std::bit_cast<uint64_t>(expected[i]) != std::bit_cast<uint64_t>(actual[i]))
      return ::testing::AssertionFailure()
             << "frame " << i << ": " << expected[i] << " expected, " << actual[i] << " given";
  return ::testing::AssertionSuccess();
}

struct Frames {
  std::vector<double> in0, in1, amount, area;
};

// Frames of driven input at `scale`, with the amount and area targets moving
// in steps as the shell's smoother and parameters move them.
Frames MakeFrames(Noise& noise, int count, double scale) {
  Frames run;
  double amount = 0.5 + 0.45 * noise.Next();
  double area = 0.5 + 0.5 * noise.Next();
  for (int i = 0; i < count; ++i) {
    if (i % 37 == 0) amount = 0.476 + 0.476 * noise.Next();
    if (i % 53 == 0) area = 0.5 + 0.5 * noise.Next();
    run.in0.push_back(scale * noise.Next());
    run.in1.push_back(scale * noise.Next());
    run.amount.push_back(amount);
    run.area.push_back(area);
  }
  return run;
}

// A filter at `rate` whose smoothers and recursion are somewhere random.
EXMURV RandomFilter(Noise& noise, double rate) {
  EXMURV filter = murv::test::MakeFilter(rate);
  filter.mAmount = 0.476 + 0.476 * noise.Next();
  filter.mOneMinusArea = 0.5 + 0.5 * noise.Next();
  filter.mW1 = noise.Next();
  filter.mW2 = noise.Next();
  return filter;
}

void ExpectPairMatchesProcess(EXMURV first, EXMURV second, const Frames& run) {
  EXMURV expected[2] = {first, second};
  std::vector<double> want0, want1;
  for (size_t i = 0; i < run.in0.size(); ++i) {
    want0.push_back(expected[0].Process(run.in0[i], run.amount[i], run.area[i]));
    want1.push_back(expected[1].Process(run.in1[i], run.amount[i], run.area[i]));
  }
  std::vector<double> got0(run.in0.size()), got1(run.in0.size());
  const int count = static_cast<int>(run.in0.size());
  ProcessPair(first, second, run.in0.data(), run.in1.data(), run.amount.data(), run.area.data(),
              got0.data(), got1.data(), count);
  EXPECT_TRUE(SameBits(want0, got0)) << "first channel";
  EXPECT_TRUE(SameBits(want1, got1)) << "second channel";
  EXPECT_TRUE(SameObject(expected[0], first)) << "first filter";
  EXPECT_TRUE(SameObject(expected[1], second)) << "second filter";
}

TEST(EXMURVPair, MatchesProcessAtEveryRateLengthAndLevel) {
  Noise noise(2024);
  for (double rate : {1.0, 1234.5678, 22050.0, 48000.0, 96000.0, 192000.0, 384000.0}) {
    for (int count : {1, 2, 3, 17, 64, 700}) {
      for (double scale : {0.0, 1e-310, 1.0, 63.0, 1e6}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz, " << count << " frames, scale " << scale);
        // The two filters start from different states: the lanes are independent.
        ExpectPairMatchesProcess(RandomFilter(noise, rate), RandomFilter(noise, rate),
                                 MakeFrames(noise, count, scale));
      }
    }
  }
}

TEST(EXMURVPair, MatchesProcessFromResetAndThroughNonFiniteInput) {
  Noise noise(7);
  Frames run = MakeFrames(noise, 300, 1.0);
  ExpectPairMatchesProcess(murv::test::MakeFilter(44100.0), murv::test::MakeFilter(44100.0), run);

  // Infinity in one channel and not a number in the other clear each
  // channel's state alone, as they do in Process; so do values far beyond
  // audio, in one channel or in both on the same frame.
  run.in0[100] = std::numeric_limits<double>::infinity();
  run.in1[200] = std::numeric_limits<double>::quiet_NaN();
  run.in0[201] = -std::numeric_limits<double>::infinity();
  run.in1[250] = 1e300;
  run.in0[260] = run.in1[260] = -1e300;
  run.in0[299] = 1e279;
  ExpectPairMatchesProcess(RandomFilter(noise, 48000.0), RandomFilter(noise, 48000.0), run);
  ExpectPairMatchesProcess(RandomFilter(noise, 192000.0), RandomFilter(noise, 1.0), run);

  // Fields all zero, as before the first Calc and Reset.
  ExpectPairMatchesProcess(EXMURV{}, EXMURV{}, MakeFrames(noise, 50, 1.0));
}

TEST(EXMURVPair, OutputMayBeTheInputAndEmptyRunsChangeNothing) {
  Noise noise(99);
  const Frames run = MakeFrames(noise, 129, 2.0);
  EXMURV expected[2] = {RandomFilter(noise, 96000.0), RandomFilter(noise, 96000.0)};
  EXMURV first = expected[0], second = expected[1];
  std::vector<double> want0, want1;
  for (size_t i = 0; i < run.in0.size(); ++i) {
    want0.push_back(expected[0].Process(run.in0[i], run.amount[i], run.area[i]));
    want1.push_back(expected[1].Process(run.in1[i], run.amount[i], run.area[i]));
  }
  std::vector<double> buffer0 = run.in0, buffer1 = run.in1;
  ProcessPair(first, second, buffer0.data(), buffer1.data(), run.amount.data(), run.area.data(),
              buffer0.data(), buffer1.data(), static_cast<int>(buffer0.size()));
  EXPECT_TRUE(SameBits(want0, buffer0));
  EXPECT_TRUE(SameBits(want1, buffer1));

  const EXMURV before[2] = {first, second};
  for (int count : {0, -1}) {
    ProcessPair(first, second, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, count);
    EXPECT_TRUE(SameObject(before[0], first));
    EXPECT_TRUE(SameObject(before[1], second));
  }
}

} // namespace
