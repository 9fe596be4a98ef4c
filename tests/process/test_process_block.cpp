// MURV::ProcessBlock and MURV::OnReset called directly, as the framework
// calls them, on 64-bit buffers.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dsp/exmurv_test_support.h"
#include "tests/plugin/murv_test_util.h"
#include "tests/process/process_harness.h"

namespace {

using murv::test::Noise;
using murv::test::SetParamValue;

// Compares the raw bytes of two filters, so +0 against -0 or two NaNs with different payloads
// count as different, which a member-by-member == would miss.
bool SameBits(const EXMURV& a, const EXMURV& b) {
  return std::memcmp(&a, &b, sizeof(EXMURV)) == 0;
}

// Two channels of 64-bit frames.
struct Buffers {
  // Both channels get `frames` samples: the inputs are set to `fill` and the outputs start at
  // zero.
  explicit Buffers(int frames, double fill = 0.0)
      : in{std::vector<double>(frames, fill), std::vector<double>(frames, fill)},
        out{std::vector<double>(frames, 0.0), std::vector<double>(frames, 0.0)} {}

  // Draws alternate between the channels from one generator, so in[0][n] and in[1][n] are
  // consecutive draws. Two Buffers objects given the same seed and scale hold identical inputs,
  // which the paired-instance tests below rely on.
  void Noise(uint64_t seed, double scale) {
    murv::test::Noise noise(seed);
    for (size_t n = 0; n < in[0].size(); ++n) {
      in[0][n] = noise.Next() * scale;
      in[1][n] = noise.Next() * scale;
    }
  }

  // The pointers start at `offset`, so successive calls with advancing offsets fill one continuous
  // buffer. The caller must keep offset + frames within the vectors' size.
  void Process(MURV& plug, int offset, int frames) {
    double* inPtrs[2] = {in[0].data() + offset, in[1].data() + offset};
    double* outPtrs[2] = {out[0].data() + offset, out[1].data() + offset};
    plug.ProcessBlock(inPtrs, outPtrs, frames);
  }

  std::vector<double> in[2];
  std::vector<double> out[2];
};

// A plug-in as the framework leaves it after initialisation at `rate`.
std::unique_ptr<MURV> MakeReadyMURV(double rate = 48000.0) {
  auto plug = MakeMURV();
  plug->SetSampleRate(rate);
  plug->OnReset();
  return plug;
}

// For a count of zero or below, ProcessBlock recomputes the filters' rate terms through Calc and
// touches nothing else. The first 8 frames give every per-frame member a non-trivial value, so an
// unwanted change would show.
TEST(ProcessBlock, CountBelowOneSetsTheRateTermsAndNothingElse) {
  for (int count : {0, -1, -4096}) {
    SCOPED_TRACE(count);
    auto plug = MakeReadyMURV(44100.0);
    SetParamValue(*plug, kAmount, 6.0);
    Buffers buffers(8, 0.25);
    buffers.Process(*plug, 0, 8);

    // Spoil the rate terms: only Calc can bring them back.
    Probe(*plug).mFilters[0].mRate = Probe(*plug).mFilters[1].mRate = -3.0;
    // Spoiling rate and coefficient fields means equality with `expected` can only come from Calc
    // having run again.
    Probe(*plug).mFilters[0].mA0P2 = Probe(*plug).mFilters[1].mA2Q = 99.0;
    // The expected filters are copies of the spoiled ones with Calc applied at 44100, so the
    // comparison covers both the recomputed terms and the untouched recursion state.
    EXMURV expected[2] = {Probe(*plug).mFilters[0], Probe(*plug).mFilters[1]};
    for (EXMURV& filter : expected)
      filter.Calc(44100.0);
    const double offset = Probe(*plug).mAntiDenormal;
    const double state = Probe(*plug).mSmootherState;
    const double dry = Probe(*plug).mDry[0];
    const double out = Probe(*plug).mOut[1];

    // The 7s catch any write to the outputs; the inputs are zeros.
    double sentinel[2][4] = {{7, 7, 7, 7}, {7, 7, 7, 7}};
    double zeros[2][4] = {};
    double* in[2] = {zeros[0], zeros[1]};
    double* outs[2] = {sentinel[0], sentinel[1]};
    plug->ProcessBlock(in, outs, count);

    EXPECT_TRUE(SameBits(Probe(*plug).mFilters[0], expected[0]));
    EXPECT_TRUE(SameBits(Probe(*plug).mFilters[1], expected[1]));
    EXPECT_EQ(Probe(*plug).mAntiDenormal, offset);
    EXPECT_EQ(Probe(*plug).mSmootherState, state);
    EXPECT_EQ(Probe(*plug).mDry[0], dry);
    EXPECT_EQ(Probe(*plug).mOut[1], out);
    for (auto& channel : sentinel)
      for (double sample : channel)
        EXPECT_EQ(sample, 7.0);
  }
}

TEST(ProcessBlock, SilenceInGivesTheStatedOutput) {
  struct Row {
    const char* what;
    double amount, mix, volume;
    double expectedFirst; // the output of frame 0; later frames alternate in sign
    bool alternates;
  };
  const Row rows[] = {
      // The wet path of silence is exactly 0, so the output is the pre-flip offset.
      {"effect on, no drive", 0.0, 100.0, 0.0, 1e-15, true},
      // Dry -d plus the offset d.
      {"mix 0", 0.0, 0.0, 0.0, 0.0, false},
      {"mix 0 with drive", 10.0, 0.0, 0.0, 0.0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto plug = MakeReadyMURV();
    SetParamValue(*plug, kAmount, row.amount);
    SetParamValue(*plug, kMix, row.mix);
    SetParamValue(*plug, kVolume, row.volume);
    // Resetting after the parameter changes snaps the smoother to the new targets, so frame 0
    // already has the final drive and no glide enters the output.
    plug->OnReset();
    Buffers buffers(64);
    buffers.Process(*plug, 0, 64);
    for (int n = 0; n < 64; ++n) {
      // With `alternates`, odd frames expect the negated value (frame 1 gives -1e-15); the mix-0
      // rows expect +0 on every frame. The bit comparison also rejects -0 where +0 is expected.
      const double expected = row.alternates && n % 2 ? -row.expectedFirst : row.expectedFirst;
      ASSERT_EQ(std::bit_cast<uint64_t>(buffers.out[0][n]), std::bit_cast<uint64_t>(expected))
          << "frame " << n;
      ASSERT_EQ(std::bit_cast<uint64_t>(buffers.out[1][n]), std::bit_cast<uint64_t>(expected))
          << "frame " << n;
    }
  }
}

// In these tests kBypass at 0.0 makes the output copy the input, and 1.0 turns the effect back on.
TEST(ProcessBlock, BypassCopiesTheInputWhileTheFiltersRunOn) {
  auto plug = MakeReadyMURV();
  auto reference = MakeReadyMURV();
  for (MURV* p : {plug.get(), reference.get()}) {
    SetParamValue(*p, kAmount, 8.0);
    SetParamValue(*p, kArea, 30.0);
    SetParamValue(*p, kMix, 70.0);
    SetParamValue(*p, kVolume, -4.0);
  }
  // `reference` gets the same settings and the same noise but is never switched to copying, so it
  // shows what uninterrupted processing gives.
  Buffers ours(3000), theirs(3000);
  ours.Noise(5, 0.6);
  theirs.Noise(5, 0.6);
  // Subnormal inputs pass unflushed.
  ours.in[0][10] = theirs.in[0][10] = 4.9e-324;

  ours.Process(*plug, 0, 500);
  theirs.Process(*reference, 0, 500);
  // Only `plug` is switched, for frames 500 to 1499; the first 500 frames ran identically in both.
  SetParamValue(*plug, kBypass, 0.0);
  ours.Process(*plug, 500, 1000);
  theirs.Process(*reference, 500, 1000);

  // While copying, every output sample has exactly the input's bits.
  for (int n = 500; n < 1500; ++n)
    for (int c = 0; c < 2; ++c)
      ASSERT_EQ(std::bit_cast<uint64_t>(ours.out[c][n]), std::bit_cast<uint64_t>(ours.in[c][n]));
  // Filters, smoother, offset and all four per-frame members match the reference, so copying still
  // runs the full processing and only replaces what is written out.
  EXPECT_TRUE(SameBits(Probe(*plug).mFilters[0], Probe(*reference).mFilters[0]));
  EXPECT_TRUE(SameBits(Probe(*plug).mFilters[1], Probe(*reference).mFilters[1]));
  EXPECT_EQ(Probe(*plug).mSmootherState, Probe(*reference).mSmootherState);
  EXPECT_EQ(Probe(*plug).mAntiDenormal, Probe(*reference).mAntiDenormal);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(Probe(*plug).mDry[c], Probe(*reference).mDry[c]);
    EXPECT_EQ(Probe(*plug).mWet[c], Probe(*reference).mWet[c]);
    EXPECT_EQ(Probe(*plug).mMixed[c], Probe(*reference).mMixed[c]);
    EXPECT_EQ(Probe(*plug).mOut[c], Probe(*reference).mOut[c]);
  }

  // Back on, without a reset: the output is the uninterrupted one.
  SetParamValue(*plug, kBypass, 1.0);
  // Because the hidden processing never stopped, the remaining 1500 frames match the reference bit
  // for bit.
  ours.Process(*plug, 1500, 1500);
  theirs.Process(*reference, 1500, 1500);
  for (int n = 1500; n < 3000; ++n)
    for (int c = 0; c < 2; ++c)
      ASSERT_EQ(std::bit_cast<uint64_t>(ours.out[c][n]), std::bit_cast<uint64_t>(theirs.out[c][n]))
          << "frame " << n;
}

TEST(ProcessBlock, AChannelRecoversFromTheFrameAfterABadSample) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // NaN, both infinities, and two finite values of magnitude 1e300.
  const double bads[] = {std::numeric_limits<double>::quiet_NaN(), kInf, -kInf, 1e300, -1e300};
  // The first frame, both sides of a run boundary, the middle, the last frame.
  const int positions[] = {0, 63, 64, 200, 511};
  constexpr int kFrames = 1536;
  for (double bad : bads) {
    for (int position : positions) {
      for (double mix : {0.0, 100.0}) {
        for (double bypass : {0.0, 1.0}) {
          // Even positions put the bad sample on channel 0 and odd ones on channel 1, so both
          // filters are exercised.
          const int channel = position % 2;
          SCOPED_TRACE(testing::Message() << bad << " at frame " << position << " of channel "
                                          << channel << ", Mix " << mix << ", Bypass " << bypass);
          auto plug = MakeReadyMURV();
          auto twin = MakeReadyMURV();
          for (MURV* p : {plug.get(), twin.get()}) {
            SetParamValue(*p, kAmount, 7.0);
            SetParamValue(*p, kArea, 70.0);
            SetParamValue(*p, kMix, mix);
            SetParamValue(*p, kBypass, bypass);
            p->OnReset();
          }
          Buffers ours(kFrames), theirs(kFrames);
          ours.Noise(11, 0.5);
          theirs.Noise(11, 0.5);
          // Only `ours` gets the bad sample; `theirs` keeps the finite noise value at that frame.
          ours.in[channel][position] = bad;

          // The plug takes frames 0 to 511 in one call; the twin is split just after the bad
          // frame.
          ours.Process(*plug, 0, 512);
          // The twin had a finite sample there and has its filter's recursion
          // cleared by hand after that frame; nothing else may differ.
          theirs.Process(*twin, 0, position + 1);
          // Only that channel's two recursion terms are cleared. The claim under test is that the
          // plug's recovery amounts to exactly this and nothing more.
          Probe(*twin).mFilters[channel].mW1 = Probe(*twin).mFilters[channel].mW2 = 0.0;
          theirs.Process(*twin, position + 1, 512 - (position + 1));
          // The effect on again (or still), without a reset.
          SetParamValue(*plug, kBypass, 1.0);
          SetParamValue(*twin, kBypass, 1.0);
          ours.Process(*plug, 512, kFrames - 512);
          theirs.Process(*twin, 512, kFrames - 512);

          // When copying, the bad sample itself reaches the output unchanged, NaN payload and all.
          if (bypass == 0.0) {
            EXPECT_EQ(std::bit_cast<uint64_t>(ours.out[channel][position]),
                      std::bit_cast<uint64_t>(bad));
          }
          // From the frame after the bad one, both channels must be finite and bit-identical to
          // the twin. The untouched channel is checked too, so the bad sample must not have leaked
          // into it.
          for (int n = position + 1; n < kFrames; ++n) {
            for (int c = 0; c < 2; ++c) {
              ASSERT_TRUE(std::isfinite(ours.out[c][n])) << "frame " << n << ": " << ours.out[c][n];
              ASSERT_EQ(std::bit_cast<uint64_t>(ours.out[c][n]),
                        std::bit_cast<uint64_t>(theirs.out[c][n]))
                  << "frame " << n;
            }
          }
        }
      }
    }
  }
}

TEST(ProcessBlock, PerFrameMembersHoldTheLastFrame) {
  auto plug = MakeReadyMURV();
  // With copying on, the per-frame members are still updated; this test reads them after a 5-frame
  // block.
  SetParamValue(*plug, kBypass, 0.0);
  Buffers buffers(5);
  buffers.in[0] = {0.5, 0.25, -0.125, 0.75, -0.5};
  buffers.in[1] = {-0.5, 0.5, 0.0, 0.25, 0.125};
  buffers.Process(*plug, 0, 5);
  // Five frames flipped the offset from +1e-15 to -1e-15; the last frame
  // subtracted its pre-flip value +1e-15.
  EXPECT_EQ(Probe(*plug).mAntiDenormal, -1e-15);
  // The last input of channel 0 is -0.5, and dry subtracts the pre-flip offset 1e-15.
  EXPECT_EQ(Probe(*plug).mDry[0], -0.5 - 1e-15);
  EXPECT_EQ(Probe(*plug).mDry[1], 0.125 - 1e-15);
  // The kept output is the volume gain times the kept mixed value, whatever reached the buffer.
  EXPECT_EQ(Probe(*plug).mOut[0], plug->mVolumeGain.load() * Probe(*plug).mMixed[0]);
  // The wet value is computed although the buffer received the input.
  EXPECT_NE(Probe(*plug).mWet[0], 0.0);
}

TEST(ProcessBlock, SmootherReleasesToExactZeroWithoutSubnormals) {
  for (double rate : {22050.0, 44100.0, 48000.0, 96000.0, 192000.0}) {
    SCOPED_TRACE(rate);
    auto plug = MakeReadyMURV(rate);
    SetParamValue(*plug, kAmount, 10.0);
    plug->OnReset();
    Buffers buffers(256);
    buffers.Noise(9, 0.1);
    buffers.Process(*plug, 0, 256);
    // An amount of 10 gives a smoothed target of 10 / 10.5, about 0.952, reached to within 1e-12
    // after 256 frames.
    EXPECT_NEAR(Probe(*plug).mAmountSmoothed, 10.0 / 10.5, 1e-12);

    SetParamValue(*plug, kAmount, 0.0);
    long frames = 0;
    bool sawSubnormal = false;
    // The loop is capped at one second of frames, so a smoother that never reaches zero ends the
    // test instead of hanging it.
    while (Probe(*plug).mAmountSmoothed != 0.0 && frames < static_cast<long>(rate)) {
      // One frame per call, cycling through the 256 frames already there, so the smoothed value is
      // read after every frame.
      buffers.Process(*plug, static_cast<int>(frames % 256), 1);
      // Every intermediate value is checked: a subnormal at any frame fails the test even if zero
      // is reached.
      sawSubnormal |= std::fpclassify(Probe(*plug).mAmountSmoothed) == FP_SUBNORMAL;
      ++frames;
    }
    EXPECT_FALSE(sawSubnormal);
    // The all-zero bit pattern means +0 specifically, not -0.
    ASSERT_EQ(std::bit_cast<uint64_t>(Probe(*plug).mAmountSmoothed), 0u) << "not +0";
    // exp(-2 pi 200 t) reaches the smallest normal number from 0.95 after
    // about 0.5637 s at every rate.
    EXPECT_NEAR(static_cast<double>(frames) / rate, 0.5637, 0.002);

    // From then on drive and compensation are exactly 1: the wet signal is the
    // filter's output divided by 1.3.
    EXMURV filter = Probe(*plug).mFilters[0];
    // A copy with its own Calc, so stepping it leaves the plug's filter unchanged; it starts from
    // the same recursion state as the plug's filter.
    filter.Calc(rate);
    const double x = 0.3;
    const double y = filter.Process(x, 0.0, plug->mArea.load());
    Buffers one(1, x);
    one.Process(*plug, 0, 1);
    // Exact equality: with drive and compensation at 1 no other rounding may enter.
    EXPECT_EQ(Probe(*plug).mWet[0], y / 1.3);
  }
}

TEST(OnReset, SetsThePoleForTheRateAndSnapsTheSmoother) {
  struct Row {
    double rate;
    double pole; // exp(-2 pi 200 / rate), written the other way round
  };
  // The 48000 row is a literal, so it checks the formula and not only agreement with std::exp.
  const Row rows[] = {
      {48000.0, 0.9741597847140443},
      {44100.0, std::exp(-2.0 * 3.141592653589793 * 200.0 / 44100.0)},
      {96000.0, std::exp(-2.0 * 3.141592653589793 * 200.0 / 96000.0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rate);
    auto plug = MakeMURV();
    plug->SetSampleRate(row.rate);
    SetParamValue(*plug, kAmount, 7.0);
    // Dirtying filter fields before OnReset shows that the reset clears them rather than finding
    // them already zero.
    Probe(*plug).mFilters[0].mW1 = Probe(*plug).mFilters[1].mAmount = 0.5;
    plug->OnReset();
    // The 2e-16 tolerance allows a last-bit difference in exp.
    EXPECT_NEAR(Probe(*plug).mSmootherPole, row.pole, 2e-16);
    EXPECT_EQ(Probe(*plug).mSmootherGain, 1.0 - Probe(*plug).mSmootherPole);
    // The state is snapped straight to the target: an amount of 7 gives 7 / 10.5, about 0.667.
    EXPECT_EQ(Probe(*plug).mSmootherState, 7.0 / 10.5);
    // Every filter's amount, one-minus-area and both recursion terms are cleared.
    for (const EXMURV& filter : Probe(*plug).mFilters) {
      EXPECT_EQ(filter.mAmount, 0.0);
      EXPECT_EQ(filter.mOneMinusArea, 0.0);
      EXPECT_EQ(filter.mW1, 0.0);
      EXPECT_EQ(filter.mW2, 0.0);
    }
    // No glide: the first frame's smoothed amount is the target, to the last
    // bits of target * gain + target * pole.
    Buffers buffers(1, 0.1);
    buffers.Process(*plug, 0, 1);
    EXPECT_NEAR(Probe(*plug).mAmountSmoothed, 7.0 / 10.5, 4e-16);
  }

  // With default settings, the smoothed amount after the first frame is exactly +0.
  auto silentStart = MakeReadyMURV();
  Buffers buffers(1, 0.1);
  buffers.Process(*silentStart, 0, 1);
  EXPECT_EQ(std::bit_cast<uint64_t>(Probe(*silentStart).mAmountSmoothed), 0u);
}

// OnReset leaves the alternating offset, the per-frame members and the control values set from
// parameters.
TEST(OnReset, LeavesTheOffsetAndTheControlValues) {
  auto plug = MakeReadyMURV();
  Buffers buffers(3, 0.1);
  buffers.Process(*plug, 0, 3);
  SetParamValue(*plug, kMix, 20.0);
  const double offset = Probe(*plug).mAntiDenormal;
  const double wet = Probe(*plug).mWet[1];
  plug->OnReset();
  EXPECT_EQ(Probe(*plug).mAntiDenormal, offset);
  EXPECT_EQ(Probe(*plug).mWet[1], wet);
  // The Mix parameter of 20 is held as the fraction 0.2, and the reset does not recompute it.
  EXPECT_EQ(plug->mMix.load(), 0.2);
}

} // namespace
