/*
 * Checks how the plug-in turns each parameter's value into the atomic control value the audio side
 * reads. OnParamChange(index) converts only the parameter at that index and leaves the other
 * cached values as they were. Snapshot reads all five atomics and CachedValue picks the one an
 * index owns, so each test compares snapshots taken before and after a change. The tests also
 * cover the Volume conversion against a decibel formula, indices outside the set, a NaN reaching
 * Bypass, and a change that comes from the editor.
 */
#include <array>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/plugin/murv_test_util.h"

namespace {

// Plain copies of the five cached atomics, so that two snapshots can still be compared after the
// plug-in has moved on.
struct Controls {
  double amountTarget, area, mix, volumeGain;
  int32_t processOn;
};

Controls Snapshot(const MURV& plug) {
  return {plug.mAmountTarget.load(), plug.mArea.load(), plug.mMix.load(), plug.mVolumeGain.load(),
          plug.mProcessOn.load()};
}

// Which cached value each index writes.
double CachedValue(const Controls& controls, int paramIdx) {
  // Any index that is not one of the four continuous parameters falls through to the process-on
  // flag; inside the test loops, only kBypass reaches it.
  switch (paramIdx) {
  case kAmount:
    return controls.amountTarget;
  case kArea:
    return controls.area;
  case kMix:
    return controls.mix;
  case kVolume:
    return controls.volumeGain;
  default:
    return controls.processOn;
  }
}

} // namespace

TEST(MURVControlValues, ConversionTable) {
  struct Case {
    int paramIdx;
    double value;
    double expected;
  };
  // Amount divides by 10.5, so its top value 10 gives about 0.952 and never reaches 1. Area and
  // Mix divide by 100. Volume is exp(dB * kDBFactor). Bypass is stored as a whole number.
  const Case cases[] = {
      {kAmount, 10.0, 10.0 / 10.5},
      {kAmount, 0.0, 0.0},
      {kAmount, 5.3, 5.3 / 10.5},
      {kArea, 50.0, 0.5},
      {kArea, 25.0, 0.25},
      {kMix, 0.0, 0.0},
      {kMix, 100.0, 1.0},
      {kVolume, -18.0, std::exp(-18.0 * kDBFactor)},
      {kVolume, 0.0, 1.0},
      {kVolume, 18.0, std::exp(18.0 * kDBFactor)},
      {kBypass, 0.0, 0},
      {kBypass, 1.0, 1},
  };
  for (const Case& c : cases) {
    auto plug = MakeMURV();
    // Move every parameter off its default first, so that a change that
    // writes the wrong member shows.
    for (int i = 0; i < kNumParams; ++i) {
      plug->GetParam(i)->SetNormalized(0.7);
      plug->OnParamChange(i);
    }
    const Controls before = Snapshot(*plug);
    // Set takes the plain value, not a normalised one, and the change hook is then called by hand.
    plug->GetParam(c.paramIdx)->Set(c.value);
    plug->OnParamChange(c.paramIdx);
    const Controls after = Snapshot(*plug);
    for (int i = 0; i < kNumParams; ++i) {
      if (i == c.paramIdx)
        EXPECT_EQ(CachedValue(after, i), c.expected) << "index " << i << " value " << c.value;
      else
        EXPECT_EQ(CachedValue(after, i), CachedValue(before, i)) << "index " << i << " untouched";
    }
  }
}

TEST(MURVControlValues, VolumeFactorIsTheGainOfDecibels) {
  // exp(dB * k) against 10^(dB / 20), derived independently.
  auto plug = MakeMURV();
  for (double dB : {-18.0, -6.0, 0.1, 6.0, 18.0}) {
    plug->GetParam(kVolume)->Set(dB);
    plug->OnParamChange(kVolume);
    EXPECT_NEAR(plug->mVolumeGain.load(), std::pow(10.0, dB / 20.0),
                1e-9 * std::pow(10.0, dB / 20.0));
  }
  plug->GetParam(kVolume)->Set(-18.0);
  plug->OnParamChange(kVolume);
  // These are coarse anchors that need no formula: -18 dB is a gain of about 0.126 and +18 dB
  // about 7.94, the two ends of the Volume range.
  EXPECT_NEAR(plug->mVolumeGain.load(), 0.126, 0.0005);
  plug->GetParam(kVolume)->Set(18.0);
  plug->OnParamChange(kVolume);
  EXPECT_NEAR(plug->mVolumeGain.load(), 7.94, 0.005);
}

TEST(MURVControlValues, IndicesOutsideTheSetChangeNothing) {
  auto plug = MakeMURV();
  for (int i = 0; i < kNumParams; ++i)
    plug->GetParam(i)->SetNormalized(0.0);
  const Controls before = Snapshot(*plug);
  // 5 is one past kBypass, the last index, and -1 and 1000 lie further out; each call must return
  // without writing any cached value.
  for (int idx : {5, -1, 1000})
    plug->OnParamChange(idx);
  const Controls after = Snapshot(*plug);
  for (int i = 0; i < kNumParams; ++i)
    EXPECT_EQ(CachedValue(after, i), CachedValue(before, i));
}

TEST(MURVControlValues, BypassOnlySwitchesOnAWholePartOfZeroOrOne) {
  struct Case {
    int32_t before;
    double value;
    int32_t after;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN leaves the flag as it was in either starting state, which is why both states are tried;
  // only a real 0 or 1 switches it.
  const Case cases[] = {{1, nan, 1}, {0, nan, 0}, {1, 0.0, 0}, {0, 1.0, 1}};
  for (const Case& c : cases) {
    auto plug = MakeMURV();
    plug->GetParam(kBypass)->Set(c.before);
    plug->OnParamChange(kBypass);
    ASSERT_EQ(plug->mProcessOn.load(), c.before);
    plug->GetParam(kBypass)->Set(c.value); // the clamp lets a NaN through
    plug->OnParamChange(kBypass);
    EXPECT_EQ(plug->mProcessOn.load(), c.after) << "value " << c.value;
  }
}

TEST(MURVControlValues, EditorChangeIsStoredAndConverted) {
  auto plug = MakeMURV();
  // The editor sends a normalised value: 0.25 of the 0 to 100 range stores 25, and the cached Area
  // is 25 / 100 = 0.25.
  plug->SendParameterValueFromUI(kArea, 0.25);
  EXPECT_EQ(plug->GetParam(kArea)->Value(), 25.0);
  EXPECT_EQ(plug->mArea.load(), 0.25);
  WDL_String text;
  plug->GetParam(kArea)->GetDisplayWithLabel(text);
  EXPECT_STREQ(text.Get(), "25 %");

  // Bypass rounds its normalised value half up, so 0.49 lands on 0 and 0.5 on 1, and the cached
  // flag follows the rounded value.
  plug->SendParameterValueFromUI(kBypass, 0.49);
  EXPECT_EQ(plug->GetParam(kBypass)->Value(), 0.0);
  EXPECT_EQ(plug->mProcessOn.load(), 0);
  plug->SendParameterValueFromUI(kBypass, 0.5);
  EXPECT_EQ(plug->GetParam(kBypass)->Value(), 1.0);
  EXPECT_EQ(plug->mProcessOn.load(), 1);
}
