// The render callback around ProcessBlock: host bypass, widening and
// narrowing, block-size growth, the mono configuration, empty calls.

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dsp/exmurv_test_support.h"
#include "tests/plugin/murv_test_util.h"
#include "tests/process/process_harness.h"

namespace {

using murv::test::EffectHarness;
using Channels = std::vector<std::vector<float>>;

// Samples are drawn frame by frame and channel by channel. In stereo, channel 0 gets draws 0, 2, 4
// and so on, while a single channel gets every draw, so the same seed gives different channel-0
// data for different channel counts.
Channels NoiseChannels(int channels, int frames, uint64_t seed, double scale = 0.5) {
  murv::test::Noise noise(seed);
  Channels out(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
  for (int n = 0; n < frames; ++n)
    for (auto& channel : out)
      channel[static_cast<size_t>(n)] = static_cast<float>(noise.Next() * scale);
  return out;
}

Channels Silence(int channels, int frames, float fill = 0.0f) {
  return Channels(static_cast<size_t>(channels),
                  std::vector<float>(static_cast<size_t>(frames), fill));
}

// Byte comparison of the frames from `from` up to but not including `to`; it requires from <= to
// within both vectors.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b, size_t from, size_t to) {
  return std::memcmp(a.data() + from, b.data() + from, (to - from) * sizeof(float)) == 0;
}

bool SameBits(const EXMURV& a, const EXMURV& b) {
  return std::memcmp(&a, &b, sizeof(EXMURV)) == 0;
}

// Sets three parameters by id to fixed normalized values. Every harness compared with another in
// these tests gets the same call.
void SetTellingSettings(EffectHarness& harness) {
  harness.Update("1", 0.7);
  harness.Update("2", 0.7);
  harness.Update("4", 15.0 / 36);
}

TEST(Render, MasterBypassPassesAudioAndStandsStill) {
  EffectHarness harness;
  SetTellingSettings(harness);
  const Channels in = NoiseChannels(2, 1024, 3);
  Channels out = Silence(2, 1024);
  harness.Render(in, out, 0, 256);

  const EXMURV filters[2] = {Probe(harness.Plug()).mFilters[0], Probe(harness.Plug()).mFilters[1]};
  const double offset = Probe(harness.Plug()).mAntiDenormal;
  const double smoother = Probe(harness.Plug()).mSmootherState;
  // The empty id is the host's master bypass. Unlike kBypass inside ProcessBlock, it freezes the
  // filters, the offset and the smoother, which the checks below show.
  ASSERT_EQ(harness.Update("", 1.0), AAX_SUCCESS);
  harness.Update("1", 0.1); // meanwhile the target moves
  harness.Render(in, out, 256, 512);

  // Frames 256 to 767 equal the input bit for bit.
  EXPECT_TRUE(SameBits(in[0], out[0], 256, 768));
  EXPECT_TRUE(SameBits(in[1], out[1], 256, 768));
  EXPECT_TRUE(SameBits(Probe(harness.Plug()).mFilters[0], filters[0]));
  EXPECT_TRUE(SameBits(Probe(harness.Plug()).mFilters[1], filters[1]));
  EXPECT_EQ(Probe(harness.Plug()).mAntiDenormal, offset);
  EXPECT_EQ(Probe(harness.Plug()).mSmootherState, smoother);

  // Off again: processing continues where it stopped and glides to the new
  // target.
  harness.Update("", 0.0);
  harness.Render(in, out, 768, 1);
  // Exactly one processed frame flipped the frozen offset once, so processing resumed where it
  // stopped.
  EXPECT_EQ(Probe(harness.Plug()).mAntiDenormal, -offset);
  EXPECT_LT(Probe(harness.Plug()).mAmountSmoothed, smoother);
  // The smoothed value lies strictly between the frozen state and the target set while frozen, 0.1
  // * 10 / 10.5 or about 0.095, so it glides rather than snapping.
  EXPECT_GT(Probe(harness.Plug()).mAmountSmoothed, 0.1 * 10 / 10.5);
}

TEST(Render, EmptyCallRunsOnlyCalc) {
  EffectHarness harness(44100.0f);
  const Channels in = NoiseChannels(2, 64, 4);
  Channels out = Silence(2, 64, 9.0f);
  harness.Render(in, out, 0, 16);
  // The rate is spoiled, so only a Calc run during the empty call can restore it to 44100.
  Probe(harness.Plug()).mFilters[0].mRate = Probe(harness.Plug()).mFilters[1].mRate = -1.0;
  const double offset = Probe(harness.Plug()).mAntiDenormal;
  out = Silence(2, 64, 9.0f);
  // A zero-frame call must leave the 9.0 sentinels and the offset untouched.
  harness.Render(in, out, 16, 0);
  EXPECT_EQ(Probe(harness.Plug()).mFilters[0].mRate, 44100.0);
  EXPECT_EQ(Probe(harness.Plug()).mFilters[1].mRate, 44100.0);
  EXPECT_EQ(Probe(harness.Plug()).mAntiDenormal, offset);
  for (const auto& channel : out)
    for (float sample : channel)
      EXPECT_EQ(sample, 9.0f);
}

TEST(Render, LongerBufferResetsBeforeItsBlock) {
  const Channels in = NoiseChannels(2, 256 + 600 + 600, 6);
  EffectHarness harness;
  SetTellingSettings(harness);
  Channels out = Silence(2, 1456);
  harness.Render(in, out, 0, 256); // an even count leaves the offset at +1e-15
  // 600 frames after 256 is a growth, so the block size becomes 600 and a reset runs before the
  // block.
  harness.Render(in, out, 256, 600);
  EXPECT_EQ(harness->GetBlockSize(), 600);

  // A fresh instance starts from a cleared state and a snapped smoother too,
  // so the 600-frame block comes out the same.
  EffectHarness fresh;
  SetTellingSettings(fresh);
  Channels freshOut = Silence(2, 1456);
  // Dropping the first 256 frames makes the fresh instance's frame 0 the same input as the
  // harness's frame 256.
  Channels shifted = {std::vector<float>(in[0].begin() + 256, in[0].end()),
                      std::vector<float>(in[1].begin() + 256, in[1].end())};
  fresh.Render(shifted, freshOut, 0, 600);
  for (int c = 0; c < 2; ++c)
    EXPECT_EQ(std::memcmp(out[c].data() + 256, freshOut[c].data(), 600 * sizeof(float)), 0);

  // The same length again is no growth: no reset, so the block differs from
  // one rendered from a cleared state.
  harness.Render(in, out, 856, 600);
  EXPECT_EQ(harness->GetBlockSize(), 600);
  EffectHarness cleared;
  SetTellingSettings(cleared);
  Channels tail = {std::vector<float>(in[0].begin() + 856, in[0].end()),
                   std::vector<float>(in[1].begin() + 856, in[1].end())};
  Channels clearedOut = Silence(2, 600);
  cleared.Render(tail, clearedOut, 0, 600);
  // Only channel 0 is compared; one differing channel is enough to show that no reset ran.
  EXPECT_NE(std::memcmp(out[0].data() + 856, clearedOut[0].data(), 600 * sizeof(float)), 0);
}

TEST(Render, BufferBeyondThePreallocationGrows) {
  // The buffer is 1000 frames past the preallocated size, so the block size must grow beyond it.
  const int frames = iplug::IPlugProcessor::kPreallocatedFrames + 1000;
  EffectHarness harness;
  const Channels in = NoiseChannels(2, frames, 8);
  Channels out = Silence(2, frames);
  harness.Render(in, out, 0, frames);
  EXPECT_EQ(harness->GetBlockSize(), frames);
  // Default settings: the wet path, not the input, reaches the end.
  EXPECT_NE(out[0].back(), 0.0f);
  EXPECT_NE(out[0].back(), in[0].back());
}

TEST(Render, MonoOutputDependsOnlyOnTheFirstChannel) {
  // Channel 0 is the one-channel noise, the draws that the mono harness receives too; channel 1 is
  // silence.
  const Channels stereoIn = {NoiseChannels(1, 700, 11)[0], std::vector<float>(700, 0.0f)};
  EffectHarness stereo(48000.0f, 2);
  EffectHarness mono(48000.0f, 1);
  for (EffectHarness* h : {&stereo, &mono}) {
    h->Update("1", 1.0);
    h->Update("2", 0.2);
  }
  // Whatever lies in the framework's own second input buffer is not read.
  double* second = mono->GetInputBuffer(1);
  // 0.75 fills the whole block. If mono processing read it, mono's second filter would differ from
  // stereo's, which processed zeros.
  for (int n = 0; n < mono->GetBlockSize(); ++n)
    second[n] = 0.75;

  Channels stereoOut = Silence(2, 700);
  Channels monoIn = {stereoIn[0]};
  Channels monoOut = Silence(1, 700);
  // Two 350-frame renders for each, at the same offsets.
  for (int offset = 0; offset < 700; offset += 350) {
    stereo.Render(stereoIn, stereoOut, offset, 350);
    mono.Render(monoIn, monoOut, offset, 350);
  }
  EXPECT_TRUE(SameBits(stereoOut[0], monoOut[0], 0, 700));
  // The second channel processed silence in both.
  EXPECT_TRUE(SameBits(Probe(stereo.Plug()).mFilters[1], Probe(mono.Plug()).mFilters[1]));
}

TEST(Render, OutputIsTheNarrowedProcessBlockOutput) {
  EffectHarness harness;
  SetTellingSettings(harness);
  // Scale 2.0 gives the input larger magnitudes than the default scale of 0.5.
  const Channels in = NoiseChannels(2, 300, 12, 2.0);
  Channels out = Silence(2, 300);
  harness.Render(in, out, 0, 300);
  for (int c = 0; c < 2; ++c) {
    // The framework's 64-bit output of this render, read before anything else processes.
    const double* wide = harness->GetOutputBuffer(c);
    for (int n = 0; n < 300; ++n)
      ASSERT_EQ(out[c][n], static_cast<float>(wide[n]));
    // The widened input is the host's sample exactly.
    const double* widened = harness->GetInputBuffer(c);
    for (int n = 0; n < 300; ++n)
      ASSERT_EQ(widened[n], static_cast<double>(in[c][n]));
  }
}

} // namespace
