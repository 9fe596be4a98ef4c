/*
 * Tests IParam definitions. InitDouble and InitInt store a name, range, step and flags, and the
 * display precision comes from the step. Set and SetNormalized round stepped values, halves away
 * from zero, and then clamp. The linear shape maps the range to 0 to 1 and back. The display text
 * joins precision, label or a display function. A last test covers WDL_String growth and
 * formatting.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "IPlugParameter.h"

using iplug::IParam;

namespace {

// Copies the display text into a std::string so EXPECT_EQ compares contents.
std::string DisplayWithLabel(const IParam& param) {
  WDL_String text;
  param.GetDisplayWithLabel(text);
  return text.Get();
}

} // namespace

TEST(ParamPrecision, ComesFromTheDecimalsOfTheStep) {
  struct Case {
    double step;
    int precision;
  };
  // The precision is the number of decimals in the step: 0.25 gives 2 and 2.5 gives 1. 1e-9 stops
  // at 6, and a step of 0 gives 0.
  const Case cases[] = {{0.1, 1},  {50.0, 0},  {1.0, 0}, {0.5, 1},  {0.25, 2},
                        {0.01, 2}, {0.001, 3}, {2.5, 1}, {1e-9, 6}, {0.0, 0}};
  for (const Case& c : cases) {
    IParam param;
    param.InitDouble("p", 0.0, 0.0, 100.0, c.step);
    EXPECT_EQ(param.GetDisplayPrecision(), c.precision) << "step " << c.step;
  }
}

TEST(ParamInit, DoubleStoresTheDefinition) {
  IParam param;
  param.InitDouble("Volume", 0.0, -18.0, 18.0, 0.1, "dB", 0, "", IParam::ShapeLinear(),
                   IParam::kUnitCustom);
  EXPECT_STREQ(param.GetName(), "Volume");
  EXPECT_STREQ(param.GetLabel(), "dB");
  EXPECT_STREQ(param.GetGroup(), "");
  EXPECT_EQ(param.Type(), IParam::kTypeDouble);
  EXPECT_EQ(param.Unit(), 21);
  EXPECT_EQ(param.GetMin(), -18.0);
  EXPECT_EQ(param.GetMax(), 18.0);
  EXPECT_EQ(param.GetStep(), 0.1);
  EXPECT_FALSE(param.GetStepped());
  EXPECT_TRUE(param.GetCanAutomate());
  EXPECT_EQ(param.Value(), 0.0);
}

TEST(ParamInit, MaximumIsAtLeastMinimumPlusStep) {
  IParam param;
  param.InitDouble("p", 0.0, 2.0, 3.0, 5.0);
  // min 2 + step 5 = 7 exceeds the given max of 3, so the max becomes 7.
  EXPECT_EQ(param.GetMax(), 7.0);
}

TEST(ParamInit, DefaultIsSteppedThenClamped) {
  struct Case {
    double defaultVal;
    double expected;
  };
  // Step 0.5 on -2 ... 2, stepped: halves of the step go away from zero.
  const Case cases[] = {{0.74, 0.5}, {0.75, 1.0}, {-0.75, -1.0}, {-0.74, -0.5}, {9.0, 2.0}};
  for (const Case& c : cases) {
    IParam param;
    param.InitDouble("p", c.defaultVal, -2.0, 2.0, 0.5, "", IParam::kFlagStepped);
    EXPECT_EQ(param.Value(), c.expected) << "default " << c.defaultVal;
  }
}

TEST(ParamInit, IntIsSteppedWithUnitStep) {
  IParam param;
  param.InitInt("Bypass", 1, 0, 1);
  EXPECT_EQ(param.Type(), IParam::kTypeInt);
  EXPECT_TRUE(param.GetStepped());
  EXPECT_EQ(param.GetStep(), 1.0);
  EXPECT_EQ(param.Unit(), 21);
  EXPECT_EQ(param.GetDisplayPrecision(), 0);
  EXPECT_EQ(param.Value(), 1.0);
}

TEST(ParamInit, KindStaysOnceSet) {
  IParam param;
  param.InitInt("p", 0, 0, 4);
  param.InitDouble("p", 0.0, 0.0, 1.0, 0.1);
  // InitInt and then InitDouble on the same parameter still reports int.
  EXPECT_EQ(param.Type(), IParam::kTypeInt);
}

TEST(ParamSet, SteppedValuesRoundHalvesAwayFromZeroThenClamp) {
  struct Case {
    double in;
    double expected;
  };
  // 1.7 rounds to 2 and clamps to 1. -0.5 rounds to -1 and clamps to 0.
  const Case cases[] = {{0.5, 1.0}, {0.49, 0.0}, {1.7, 1.0}, {-3.0, 0.0}, {-0.5, 0.0}, {1.0, 1.0}};
  IParam param;
  param.InitInt("Bypass", 1, 0, 1);
  for (const Case& c : cases) {
    param.Set(c.in);
    EXPECT_EQ(param.Value(), c.expected) << "set " << c.in;
  }
}

TEST(ParamSet, UnsteppedValuesOnlyClamp) {
  IParam param;
  param.InitDouble("Amount", 0.0, 0.0, 10.0, 0.1);
  // 0.05 stays although the step is 0.1, because the parameter is not stepped.
  param.Set(0.05);
  EXPECT_EQ(param.Value(), 0.05);
  param.Set(20.0);
  EXPECT_EQ(param.Value(), 10.0);
  param.Set(-std::numeric_limits<double>::infinity());
  EXPECT_EQ(param.Value(), 0.0);
}

TEST(ParamNormalized, LinearShapeMapsTheRange) {
  IParam param;
  param.InitDouble("Volume", 0.0, -18.0, 18.0, 0.1);
  // The default 0 is the midpoint of -18 to 18.
  EXPECT_EQ(param.GetNormalized(), 0.5);
  EXPECT_EQ(param.ToNormalized(-18.0), 0.0);
  EXPECT_EQ(param.ToNormalized(18.0), 1.0);
  EXPECT_EQ(param.ToNormalized(40.0), 1.0);
  EXPECT_EQ(param.ToNormalized(-40.0), 0.0);
  // 0.25 × 36 - 18 = -9. 1.5 clamps to 1, which maps to 18.
  EXPECT_EQ(param.FromNormalized(0.25), -9.0);
  EXPECT_EQ(param.FromNormalized(1.5), 18.0);

  IParam area;
  area.InitDouble("Area", 50.0, 0.0, 100.0, 50.0, "%");
  area.SetNormalized(0.25);
  EXPECT_EQ(area.Value(), 25.0); // step 50 without the stepped flag: continuous
}

TEST(ParamNormalized, RoundTripKeepsTheValue) {
  IParam param;
  param.InitDouble("Volume", 0.0, -18.0, 18.0, 0.1);
  // Steps of 0.37 give values that are not round numbers. The tolerance covers the rounding of the
  // two conversions.
  for (double value = -18.0; value <= 18.0; value += 0.37) {
    EXPECT_NEAR(param.FromNormalized(param.ToNormalized(value)), value, 1e-12) << value;
  }
  // 0.0625 is exact in binary, so the loop reaches 1.0 exactly and checks 17 points.
  for (double normalized = 0.0; normalized <= 1.0; normalized += 0.0625)
    EXPECT_NEAR(param.ToNormalized(param.FromNormalized(normalized)), normalized, 1e-15);
}

TEST(ParamNormalized, SteppedParameterSnapsAtHalf) {
  IParam param;
  param.InitInt("Bypass", 1, 0, 1);
  // 0.5 of the range 0 to 1 is half a step, which rounds up to 1.
  param.SetNormalized(0.5);
  EXPECT_EQ(param.Value(), 1.0);
  param.SetNormalized(0.49);
  EXPECT_EQ(param.Value(), 0.0);
}

TEST(ParamDisplay, TextsFollowThePrecisionAndLabel) {
  struct Case {
    const char* label;
    double min, max, step, value;
    const char* expected;
  };
  // The cases show several display rules. Step 50 shows no decimals, so 49.5 reads "50" and 0.5
  // reads "1". The label follows after a space. -0.04 at one decimal keeps its sign as "-0.0",
  // while -0.0 itself shows "0.0" and with step 1 -0.4 shows "0".
  const Case cases[] = {
      {"", 0.0, 10.0, 0.1, 0.0, "0.0"},
      {"%", 0.0, 100.0, 50.0, 50.0, "50 %"},
      {"%", 0.0, 100.0, 50.0, 49.5, "50 %"},
      {"%", 0.0, 100.0, 50.0, 49.4, "49 %"},
      {"%", 0.0, 100.0, 50.0, 0.5, "1 %"},
      {"dB", -18.0, 18.0, 0.1, -18.0, "-18.0 dB"},
      {"dB", -18.0, 18.0, 0.1, -0.04, "-0.0 dB"},
      {"dB", -18.0, 18.0, 0.1, -0.0, "0.0 dB"},
      {"", -1.0, 1.0, 1.0, -0.0, "0"},
      {"", -1.0, 1.0, 1.0, -0.4, "0"},
      {"", -1.0, 1.0, 1.0, -0.5, "-1"},
  };
  for (const Case& c : cases) {
    IParam param;
    param.InitDouble("p", 0.0, c.min, c.max, c.step, c.label);
    param.Set(c.value);
    EXPECT_EQ(DisplayWithLabel(param), c.expected) << "value " << c.value;
  }
}

TEST(ParamDisplay, DisplayFunctionTakesOver) {
  IParam param;
  // The display function's text replaces both the number and the label.
  param.InitDouble("p", 3.0, 0.0, 10.0, 1.0, "", 0, "", IParam::ShapeLinear(), IParam::kUnitCustom,
                   [](double value, WDL_String& text) { text.SetFormatted("<%g>", value); });
  EXPECT_EQ(DisplayWithLabel(param), "<3>");
}

TEST(ParamDisplay, ValuesBeyondTheIntRangeStayReadable) {
  IParam param;
  param.InitDouble("p", 0.0, 0.0, 1e12, 1.0);
  // 5e9 is beyond the int range, and its text must still show every digit.
  param.Set(5e9);
  EXPECT_EQ(DisplayWithLabel(param), "5000000000");
}

TEST(WDLString, GrowsAndAppends) {
  WDL_String text;
  // A fresh string reads as empty text, not as a null pointer.
  EXPECT_EQ(text.GetLength(), 0);
  EXPECT_STREQ(text.Get(), "");
  text.Set("abc");
  text.Append(" def");
  EXPECT_STREQ(text.Get(), "abc def");
  const std::string longText(5000, 'x');
  text.AppendFormatted("%s", longText.c_str());
  // 7 characters from "abc def" plus the 5000 appended ones.
  EXPECT_EQ(text.GetLength(), 7 + 5000);
  text.SetFormatted("%d-%s", 12, "z");
  EXPECT_STREQ(text.Get(), "12-z");
}
