// Host automation through each loaded deliverable: the five parameters
// changed every 1, 50 and 100 frames, one, two or all five at a time, to
// random normalised values, the ends 0 and 1 and values outside (-0.5, 1.5,
// infinities, not a number), and every corner of the five ranges. The output
// stays finite and normal throughout, and the parameters stay in range.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "tests/validation/ValidationSupport.h"

namespace murvvalid {
namespace {

class Automation : public testing::TestWithParam<Flavour> {};

// A normalised value as automation may send it.
double AutomationValue(Random& random) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const double odd[] = {
      0.0, 1.0, -0.5, 1.5, kInfinity, -kInfinity, std::numeric_limits<double>::quiet_NaN()};
  if (random.Chance(0.4)) return odd[random.Int(0, static_cast<int>(std::size(odd)) - 1)];
  return random.Uniform(0.0, 1.0);
}

::testing::AssertionResult ParametersInRange(murvhost::Instance& instance) {
  for (const char* id : kParameterIDs) {
    const double value = instance.NormalizedValue(id);
    if (!(value >= 0.0 && value <= 1.0))
      return ::testing::AssertionFailure()
             << "parameter " << id << " holds the normalised value " << value;
  }
  return ::testing::AssertionSuccess();
}

// Changes `count` different parameters (all five for 5) to automation values.
void Change(murvhost::Instance& instance, Random& random, int count) {
  int ids[] = {0, 1, 2, 3, 4};
  std::shuffle(std::begin(ids), std::end(ids), random.Engine());
  for (int i = 0; i < count; ++i) {
    const double value = AutomationValue(random);
    const AAX_Result result = instance.Effect().UpdateParameterNormalizedValue(
        kParameterIDs[ids[i]], value, AAX_eUpdateSource_Parameter);
    // Not a number is refused; everything else is taken, clamped.
    ASSERT_EQ(result, std::isnan(value) ? AAX_ERROR_INVALID_ARGUMENT : AAX_SUCCESS) << value;
  }
}

TEST_P(Automation, ChangedEvery1_50And100Frames) {
  Random random("automation " + std::string(murvhost::FlavourName(GetParam())));
  constexpr int kFrames = 6000;
  for (int channels : {1, 2}) {
    for (int interval : {1, 50, 100}) {
      for (int count : {1, 2, 5}) {
        SCOPED_TRACE(testing::Message() << channels << " channel(s), every " << interval
                                        << " frames, " << count << " at a time");
        auto instance = MakeInstance(GetParam(), channels, channels == 1 ? 44100.0f : 96000.0f);
        Audio audio(channels, kFrames);
        audio.FillNoise(random);
        for (int done = 0; done < kFrames; done += interval) {
          ASSERT_NO_FATAL_FAILURE(Change(*instance, random, count));
          instance->Render(audio.InAt(done), audio.OutAt(done), interval);
        }
        ASSERT_TRUE(OutputsFinite(audio, kFrames));
        ASSERT_TRUE(ParametersInRange(*instance));
      }
    }
  }
}

// All 32 combinations of each parameter at its minimum or maximum, held for
// a while, one after the other in one session, at a low and a high rate.
TEST_P(Automation, AllMinimumMaximumCorners) {
  Random random("automation corners");
  constexpr int kFrames = 2048;
  for (float rate : {22050.0f, 384000.0f}) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, " << channels << " channel(s)");
      auto instance = MakeInstance(GetParam(), channels, rate);
      Audio audio(channels, kFrames);
      for (int corner = 0; corner < 32; ++corner) {
        SCOPED_TRACE(corner);
        for (int p = 0; p < 5; ++p)
          ASSERT_EQ(instance->UpdateParameter(kParameterIDs[p], (corner >> p) & 1), AAX_SUCCESS);
        audio.FillNoise(random);
        RenderInBlocks(*instance, audio, 0, kFrames, 256);
        ASSERT_TRUE(OutputsFinite(audio, kFrames));
        // "Bypass" at its minimum hands the input back unchanged.
        if (((corner >> 4) & 1) == 0) {
          for (int c = 0; c < channels; ++c)
            ASSERT_TRUE(SameBits(audio.In(c).data(), audio.Out(c).data(), kFrames));
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Flavours, Automation, testing::Values(Flavour::Mac, Flavour::Win),
                         FlavourLabel);

} // namespace
} // namespace murvvalid
