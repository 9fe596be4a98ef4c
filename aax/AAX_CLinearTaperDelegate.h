#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "AAX.h"
#include "AAX_ITaperDelegate.h"

// Linear taper between a minimum and a maximum:
//   real = normalised * (max - min) + min,   normalised = (real - min) / (max - min).
// Real values are rounded and then clamped to [min, max]:
// - integer and bool types round to the nearest whole number, halves up
//   (normalised 0.5 over 0..1 gives 1, 0.49 gives 0);
// - floating-point types round to the nearest 1 / RealPrecision, halves up,
//   or not at all when RealPrecision is 0.
// A value that is not a number becomes the minimum.
template <typename T, int32_t RealPrecision = 1000>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T> {
public:
  explicit AAX_CLinearTaperDelegate(T inMinValue = T(0), T inMaxValue = T(1))
      : mMinValue(inMinValue), mMaxValue(inMaxValue) {}

  AAX_CLinearTaperDelegate* Clone() const override { return new AAX_CLinearTaperDelegate(*this); }
  T GetMinimumValue() const override { return mMinValue; }
  T GetMaximumValue() const override { return mMaxValue; }

  T ConstrainRealValue(T inValue) const override {
    return FromDouble(static_cast<double>(inValue));
  }

  T NormalizedToReal(double inNormalizedValue) const override {
    const double range = static_cast<double>(mMaxValue) - static_cast<double>(mMinValue);
    return FromDouble(inNormalizedValue * range + static_cast<double>(mMinValue));
  }

  double RealToNormalized(T inRealValue) const override {
    const double range = static_cast<double>(mMaxValue) - static_cast<double>(mMinValue);
    if (range == 0.0) return 0.0;
    const double real = static_cast<double>(ConstrainRealValue(inRealValue));
    return (real - static_cast<double>(mMinValue)) / range;
  }

private:
  T FromDouble(double value) const {
    const double lo = static_cast<double>(mMinValue);
    const double hi = static_cast<double>(mMaxValue);
    if (std::isnan(value)) return mMinValue;
    if constexpr (std::is_integral_v<T>) {
      value = AAX_RoundHalfUp(value);
    } else if constexpr (RealPrecision > 0) {
      value = AAX_RoundHalfUp(value * RealPrecision) / RealPrecision;
    }
    if (value < lo) return mMinValue;
    if (value > hi) return mMaxValue;
    return static_cast<T>(value);
  }

  T mMinValue;
  T mMaxValue;
};
