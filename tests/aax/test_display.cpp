/*
 * Checks the display delegates that turn parameter values into text and back. These are the number
 * delegate with its precision template arguments, the unit decorator that wraps another delegate
 * and appends a unit, and the binary delegate with two fixed texts. The tests cover formatting,
 * strict parsing of whole texts, rounding into integers and cutting a text to a requested length.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CUnitDisplayDelegateDecorator.h"

namespace {

// Formats through the two-argument ValueToString and fails the current test if the delegate
// refuses the value. The text is returned either way, so a refusal also shows up as a mismatch in
// the caller's comparison.
template <typename T> std::string Show(const AAX_IDisplayDelegate<T>& delegate, T value) {
  std::string text;
  EXPECT_TRUE(delegate.ValueToString(value, &text));
  return text;
}

} // namespace

TEST(DisplayDelegates, NumbersAndUnits) {
  const AAX_CNumberDisplayDelegate<double> twoDecimals;
  const AAX_CNumberDisplayDelegate<int32_t, 0> whole;
  const AAX_CUnitDisplayDelegateDecorator<double> percent(twoDecimals, "%");
  const AAX_CUnitDisplayDelegateDecorator<double> decibels(twoDecimals, "dB");
  // With an empty unit the decorator adds nothing, so its text matches the inner delegate's.
  const AAX_CUnitDisplayDelegateDecorator<double> none(twoDecimals, "");

  EXPECT_EQ(Show(twoDecimals, 25.0), "25.00");
  EXPECT_EQ(Show(percent, 25.0), "25.00%");
  EXPECT_EQ(Show(decibels, -3.456), "-3.46dB");
  EXPECT_EQ(Show(none, 10.0), "10.00");
  EXPECT_EQ(Show(whole, 1), "1");
  // With one decimal and a second template argument of 2, the expected text for 0.25 is "0.2"
  // followed by two blanks.
  EXPECT_EQ(Show(AAX_CNumberDisplayDelegate<double, 1, 2>(), 0.25), "0.2  ");

  // A copy made through Clone keeps the inner delegate and the unit.
  const std::unique_ptr<AAX_IDisplayDelegate<double>> copy(percent.Clone());
  EXPECT_EQ(Show(*copy, 50.0), "50.00%");
}

TEST(DisplayDelegates, TextsTurnBackIntoValues) {
  const AAX_CUnitDisplayDelegateDecorator<double> percent(AAX_CNumberDisplayDelegate<double>(),
                                                          "%");
  double value = 0.0;
  EXPECT_TRUE(percent.StringToValue("25.00%", &value));
  EXPECT_EQ(value, 25.0);
  EXPECT_TRUE(percent.StringToValue("12.5", &value));
  EXPECT_EQ(value, 12.5);
  EXPECT_FALSE(percent.StringToValue("lots%", &value));
  EXPECT_FALSE(percent.StringToValue("", &value));
  EXPECT_FALSE(percent.StringToValue("nan", &value));

  const AAX_CNumberDisplayDelegate<int32_t, 0> whole;
  int32_t integer = 0;
  // A half rounds up, so 0.5 becomes 1.
  EXPECT_TRUE(whole.StringToValue("0.5", &integer));
  EXPECT_EQ(integer, 1);
  // Halves up, decided on the number itself (not on the number plus 0.5).
  const struct {
    const char* text;
    int32_t value;
  } rounded[] = {{"0.49999999999999994", 0}, {"0.5000000000000001", 1},  {"-0.5", 0}, {"-1.5", -1},
                 {"2.4999999999999996", 2},  {"-2.5000000000000004", -3}};
  for (const auto& r : rounded) {
    EXPECT_TRUE(whole.StringToValue(r.text, &integer)) << r.text;
    EXPECT_EQ(integer, r.value) << r.text;
  }
  // This parses as a finite double but lies far outside int32_t, so the whole-number conversion
  // refuses it.
  EXPECT_FALSE(whole.StringToValue("1e30", &integer));
}

// A text is a value only as a whole: one finite number, then (for the
// decorator) nothing but blanks and the unit.
TEST(DisplayDelegates, OnlyAWholeFiniteNumberIsAValue) {
  const AAX_CUnitDisplayDelegateDecorator<double> decibels(AAX_CNumberDisplayDelegate<double>(),
                                                           "dB");
  const AAX_CNumberDisplayDelegate<int32_t, 0> whole;
  const struct {
    const char* text;
    bool taken;
    double value;
  } cases[] = {
      {"-3", true, -3.0},        {"-3dB", true, -3.0},     {" 4.5 dB", true, 4.5},
      {"4.5 ", true, 4.5},       {"1e-320", true, 1e-320}, {"-5e-324", true, -5e-324},
      {"1e999", false, 0.0},     {"-1e999dB", false, 0.0}, {"inf", false, 0.0},
      {"-infinity", false, 0.0}, {"nan", false, 0.0},      {"3%", false, 0.0},
      {"dB", false, 0.0},        {"3 dB dB", false, 0.0},  {"3dBs", false, 0.0},
      {"3 4", false, 0.0},
  };
  // SCOPED_TRACE names the offending text in any failure. The value is compared only when the text
  // is meant to be taken, since nothing is expected of the output after a refusal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double value = 0.0;
    EXPECT_EQ(decibels.StringToValue(c.text, &value), c.taken);
    if (c.taken) EXPECT_EQ(value, c.value);
  }
  // A number too small for a double rounds to 0 as a whole number as well.
  int32_t integer = 7;
  EXPECT_TRUE(whole.StringToValue("1e-320", &integer));
  EXPECT_EQ(integer, 0);
  EXPECT_FALSE(whole.StringToValue("inf", &integer));
}

TEST(DisplayDelegates, BinaryTexts) {
  const AAX_CBinaryDisplayDelegate<bool> bypass("bypass", "on");
  EXPECT_EQ(Show(bypass, false), "bypass");
  EXPECT_EQ(Show(bypass, true), "on");
  bool value = false;
  // Matching ignores letter case, as "ON" is accepted for "on". A text that is neither of the two
  // is refused.
  EXPECT_TRUE(bypass.StringToValue("ON", &value));
  EXPECT_TRUE(value);
  EXPECT_TRUE(bypass.StringToValue("bypass", &value));
  EXPECT_FALSE(value);
  EXPECT_FALSE(bypass.StringToValue("off", &value));
}

TEST(DisplayDelegates, TextsAreCutToTheAskedLength) {
  const AAX_CUnitDisplayDelegateDecorator<double> decibels(AAX_CNumberDisplayDelegate<double>(),
                                                           "dB");
  std::string text;
  // A maximum length of 4 keeps only the first four characters and drops the unit entirely. A
  // length of 0 means no limit, as the next call shows.
  ASSERT_TRUE(decibels.ValueToString(-12.5, 4, &text));
  EXPECT_EQ(text, "-12.");
  ASSERT_TRUE(decibels.ValueToString(-12.5, 0, &text));
  EXPECT_EQ(text, "-12.50dB");
}
