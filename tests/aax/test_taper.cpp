/*
 * Pins down how AAX_CLinearTaperDelegate maps a normalized value in 0..1 to a real value over
 * [min, max] and back. Inputs are clamped to the range. Integer and bool results round to the
 * nearest whole number, with halves going up. Floating results round to the precision given as the
 * second template argument, and 0 leaves them unrounded. RealToNormalized divides the clamped
 * offset from the minimum by the range. The round-trip cases check that one pass both ways reaches
 * a value further passes leave unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AAX_CLinearTaperDelegate.h"

TEST(LinearTaper, IntegersRoundToTheNearestWithHalvesUp) {
  const AAX_CLinearTaperDelegate<int32_t> bypass(0, 1);
  const struct {
    double normalized;
    int32_t real;
  } cases[] = {
      {0.0, 0},  {0.49, 0}, {0.4999999, 0},
      {0.5, 1},  {0.51, 1}, {1.0, 1},
      {-0.3, 0}, {1.7, 1},  {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bypass.NormalizedToReal(c.normalized), c.real) << c.normalized;

  // Over -5..5 the halves lie at odd tenths: -0.5 goes up to 0, 0.5 up to 1.
  const AAX_CLinearTaperDelegate<int32_t> wide(-5, 5);
  EXPECT_EQ(wide.NormalizedToReal(0.45), 0);
  EXPECT_EQ(wide.NormalizedToReal(0.55), 1);
  // -5 + 0.05 * 10 = -4.5, which rounds up to -4, not down to -5.
  EXPECT_EQ(wide.NormalizedToReal(0.05), -4);
}

TEST(LinearTaper, RoundingAtTheHalfAgreesWithTheNearestWholeNumber) {
  // floor(x + 0.5) would turn the largest double below one half into 1; the
  // plug-in's own parameter rounds it to 0, and so must the host's taper.
  const double belowHalf = std::nextafter(0.5, 0.0); // 0.49999999999999994
  // The smallest double above one half, paired with belowHalf to show that only exactly 0.5 and
  // above round up.
  const double aboveHalf = std::nextafter(0.5, 1.0);
  const AAX_CLinearTaperDelegate<int32_t> bypass(0, 1);
  // The default-constructed bool taper must switch exactly where the integer taper turns 0 into 1,
  // so the same cases serve both.
  const AAX_CLinearTaperDelegate<bool, 0> onOff;
  const struct {
    double normalized;
    int32_t real;
  } cases[] = {
      {belowHalf, 0},
      {0.5, 1},
      {aboveHalf, 1},
      {std::nextafter(0.0, 1.0), 0},
      {std::nextafter(1.0, 0.0), 1},
      {-0.0, 0},
      {-belowHalf, 0},
      {std::nextafter(1.5, 1.0), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.normalized);
    EXPECT_EQ(bypass.NormalizedToReal(c.normalized), c.real);
    EXPECT_EQ(onOff.NormalizedToReal(c.normalized), c.real == 1);
    // The same value as a real value: constraining keeps what the taper made.
    EXPECT_EQ(bypass.RealToNormalized(bypass.NormalizedToReal(c.normalized)), c.real);
  }
}

// (9 - (-18)) / 36 = 0.75, and out-of-range reals clamp before dividing. The zero-width 3..3 range
// must give 0 rather than a division by zero.
TEST(LinearTaper, RealToNormalizedClampsAndDividesByTheRange) {
  const AAX_CLinearTaperDelegate<double, 0> area(0.0, 100.0);
  EXPECT_DOUBLE_EQ(area.RealToNormalized(25.0), 0.25);
  EXPECT_DOUBLE_EQ(area.RealToNormalized(-4.0), 0.0);
  EXPECT_DOUBLE_EQ(area.RealToNormalized(400.0), 1.0);
  EXPECT_DOUBLE_EQ(area.NormalizedToReal(0.25), 25.0);
  const AAX_CLinearTaperDelegate<double, 0> volume(-18.0, 18.0);
  EXPECT_DOUBLE_EQ(volume.NormalizedToReal(0.5), 0.0);
  EXPECT_DOUBLE_EQ(volume.RealToNormalized(9.0), 0.75);
  const AAX_CLinearTaperDelegate<double, 0> empty(3.0, 3.0);
  EXPECT_EQ(empty.RealToNormalized(3.0), 0.0);
}

// Precision 100 rounds to hundredths: 0.123 gives 12.3 hundredths, so 0.12, and 0.125 gives
// exactly 12.5, which goes up to 0.13.
TEST(LinearTaper, FloatingPointRoundsToItsPrecision) {
  const AAX_CLinearTaperDelegate<double, 100> hundredths(0.0, 1.0);
  EXPECT_DOUBLE_EQ(hundredths.NormalizedToReal(0.123), 0.12);
  EXPECT_DOUBLE_EQ(hundredths.NormalizedToReal(0.125), 0.13);
  const AAX_CLinearTaperDelegate<double, 0> exact(0.0, 1.0);
  EXPECT_EQ(exact.NormalizedToReal(0.123456789), 0.123456789);
}

// For example, with steps over 0..7, n = 0.3 gives 2.1, then 2, then 2/7. Feeding 2/7 back in
// gives 14/7 = 2 again, so the second pass changes nothing.
TEST(LinearTaper, ARoundTripLandsOnAFixedPoint) {
  // Whatever goes in, taper and back gives a value that the taper keeps.
  const AAX_CLinearTaperDelegate<int32_t> steps(0, 7);
  const AAX_CLinearTaperDelegate<double> fine(-18.0, 18.0);
  for (int i = -10; i <= 110; ++i) {
    const double n = i / 100.0;
    const double once = steps.RealToNormalized(steps.NormalizedToReal(n));
    EXPECT_EQ(steps.RealToNormalized(steps.NormalizedToReal(once)), once);
    // Inputs run from -0.1 to 1.1, so these bounds show that clamping happens before the first
    // round trip.
    EXPECT_GE(once, 0.0);
    EXPECT_LE(once, 1.0);
    const double f = fine.RealToNormalized(fine.NormalizedToReal(n));
    EXPECT_EQ(fine.RealToNormalized(fine.NormalizedToReal(f)), f);
  }
}

TEST(LinearTaper, BoolsSwitchAtOneHalf) {
  const AAX_CLinearTaperDelegate<bool, 0> onOff;
  EXPECT_FALSE(onOff.NormalizedToReal(0.49));
  EXPECT_TRUE(onOff.NormalizedToReal(0.5));
  EXPECT_EQ(onOff.RealToNormalized(true), 1.0);
}
