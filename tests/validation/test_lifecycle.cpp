// The instance lifecycle as hosts drive it, through each loaded deliverable:
// made and released with and without ever working, initialised, rendered and
// released again and again, initialised anew at another rate, and rendered
// before it was ever initialised.

#include <cmath>

#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "tests/validation/ValidationSupport.h"

namespace murvvalid {
namespace {

class Lifecycle : public testing::TestWithParam<Flavour> {};

constexpr int kFrames = 4096;

// Renders `audio` through `instance` in calls of 256 frames.
void RenderAll(murvhost::Instance& instance, Audio& audio) {
  RenderInBlocks(instance, audio, 0, audio.Frames(), 256);
}

TEST_P(Lifecycle, CreatedAndReleasedColdAndWarm) {
  const auto module = Module(GetParam());
  // Cold: made and released without ever being initialised or rendered.
  for (int channels : {1, 2}) {
    { RawEffect effect(module, channels); }
  }
  EXPECT_TRUE(module->CanUnloadNow());

  // Warm: while another instance is initialised and working, others come and
  // go, initialised or not.
  auto working = MakeInstance(GetParam(), 2);
  Random random("lifecycle warm");
  Audio audio(2, kFrames);
  audio.FillNoise(random);
  for (int round = 0; round < 3; ++round) {
    { RawEffect cold(module, 1); }
    {
      RawEffect warm(module, 2);
      ASSERT_EQ(warm.Initialize(44100.0f), AAX_SUCCESS);
      warm.Render(audio.InAt(0), audio.OutAt(0), 512);
      ASSERT_TRUE(OutputsFinite(audio, 512));
      EXPECT_EQ(warm.Uninitialize(), AAX_SUCCESS);
    }
    RenderAll(*working, audio);
    ASSERT_TRUE(OutputsFinite(audio, kFrames));
    EXPECT_FALSE(module->CanUnloadNow());
  }
  working.reset();
  EXPECT_TRUE(module->CanUnloadNow());
}

// Three full cycles of initialise, render and release give the same output
// bit for bit: nothing of one instance lingers into the next.
TEST_P(Lifecycle, ThreeCyclesGiveTheSameOutput) {
  Random random("lifecycle cycles");
  const double amount = random.Uniform(0.2, 1.0);
  const double area = random.Uniform(0.0, 1.0);
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    Audio audio(channels, kFrames);
    audio.FillNoise(random);
    std::vector<std::vector<float>> first;
    for (int cycle = 0; cycle < 3; ++cycle) {
      SCOPED_TRACE(cycle);
      auto instance = MakeInstance(GetParam(), channels, 44100.0f);
      ASSERT_EQ(instance->UpdateParameter(kAmountID, amount), AAX_SUCCESS);
      ASSERT_EQ(instance->UpdateParameter(kAreaID, area), AAX_SUCCESS);
      RenderAll(*instance, audio);
      ASSERT_TRUE(OutputsFinite(audio, kFrames));
      for (int c = 0; c < channels; ++c) {
        if (cycle == 0) {
          first.push_back(audio.Out(c));
          continue;
        }
        EXPECT_TRUE(SameBits(first[static_cast<size_t>(c)].data(), audio.Out(c).data(), kFrames))
            << "channel " << c + 1;
      }
    }
  }
}

// A host that initialises the same object again at another rate, with or
// without uninitialising it first, gets what a fresh instance at that rate
// gives: the filters and the smoother start over at the new rate. (The
// offset's sign carries on, so an even number of frames comes before.)
TEST_P(Lifecycle, InitialisedAgainAtANewRate) {
  Random random("lifecycle new rate");
  Audio audio(2, kFrames);
  audio.FillNoise(random);
  const float rates[][2] = {{44100.0f, 96000.0f}, {192000.0f, 22050.0f}, {48000.0f, 1234.5678f}};
  for (const auto& rate : rates) {
    SCOPED_TRACE(rate[1]);
    // The fresh instance at the second rate.
    auto fresh = MakeInstance(GetParam(), 2, rate[1]);
    Audio expected(2, kFrames);
    expected.In(0) = audio.In(0);
    expected.In(1) = audio.In(1);
    RenderInBlocks(*fresh, expected, 0, kFrames, 128);

    for (bool uninitialiseFirst : {true, false}) {
      SCOPED_TRACE(uninitialiseFirst ? "uninitialised first" : "initialised twice");
      RawEffect effect(Module(GetParam()), 2);
      ASSERT_EQ(effect.Initialize(rate[0]), AAX_SUCCESS);
      for (int done = 0; done < kFrames; done += 128)
        effect.Render(audio.InAt(done), audio.OutAt(done), 128);
      if (uninitialiseFirst) {
        ASSERT_EQ(effect.Uninitialize(), AAX_SUCCESS);
      }
      ASSERT_EQ(effect.Initialize(rate[1]), AAX_SUCCESS);
      int32_t parameters = 0;
      ASSERT_EQ(effect.Effect().GetNumberOfParameters(&parameters), AAX_SUCCESS);
      EXPECT_EQ(parameters, 6); // "Master Bypass" and the five, once each
      for (int done = 0; done < kFrames; done += 128)
        effect.Render(audio.InAt(done), audio.OutAt(done), 128);
      for (int c = 0; c < 2; ++c)
        EXPECT_TRUE(SameBits(expected.Out(c).data(), audio.Out(c).data(), kFrames))
            << "channel " << c + 1;
    }
  }
}

// Rendering right after creation, before the host initialised the object:
// nothing crashes and nothing but finite samples reaches the host's buffers.
TEST_P(Lifecycle, RenderedBeforeInitialise) {
  Random random("lifecycle before initialise");
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    Audio audio(channels, 1024);
    audio.FillNoise(random);
    audio.FillOutput(0.0f);
    RawEffect effect(Module(GetParam()), channels);
    for (int frames : {1, 64, 1024}) {
      effect.Render(audio.InAt(0), audio.OutAt(0), frames);
      EXPECT_TRUE(OutputsFinite(audio, 1024));
    }
    // Once initialised it works as any instance does.
    ASSERT_EQ(effect.Initialize(48000.0f), AAX_SUCCESS);
    audio.FillSilence();
    effect.Render(audio.InAt(0), audio.OutAt(0), 1024);
    EXPECT_TRUE(OutputsFinite(audio, 1024));
  }
}

INSTANTIATE_TEST_SUITE_P(Flavours, Lifecycle, testing::Values(Flavour::Mac, Flavour::Win),
                         FlavourLabel);

} // namespace
} // namespace murvvalid
