#include "IPlugParameter.h"

#include <algorithm>
#include <cmath>

namespace iplug {

namespace {

// Number of decimals of a step: multiply by ten until it is whole, at most six
// times. A whole step needs none.
int DecimalsOfStep(double step) {
  int decimals = 0;
  double scaled = std::fabs(step);
  while (decimals < 6 && std::isfinite(scaled) && scaled != std::floor(scaled)) {
    scaled *= 10.0;
    ++decimals;
  }
  return decimals;
}

} // namespace

double IParam::ShapeLinear::NormalizedToValue(double normalized, const IParam& param) const {
  return normalized * (param.GetMax() - param.GetMin()) + param.GetMin();
}

double IParam::ShapeLinear::ValueToNormalized(double value, const IParam& param) const {
  const double range = param.GetMax() - param.GetMin();
  // A range of zero has only one value; call it the bottom of the scale.
  if (range == 0.0) return 0.0;
  return (value - param.GetMin()) / range;
}

IParam::IParam() : mShape(std::make_unique<ShapeLinear>()) {}

void IParam::InitDouble(const char* name, double defaultVal, double minVal, double maxVal,
                        double step, const char* label, int flags, const char* group,
                        const Shape& shape, EParamUnit unit, DisplayFunc displayFunc) {
  if (mType == kTypeNone) mType = kTypeDouble;

  mName = name ? name : "";
  mLabel = label ? label : "";
  mGroup = group ? group : "";
  mMin = minVal;
  mMax = std::max(maxVal, minVal + step);
  mStep = step;
  mDefault = defaultVal;
  mUnit = unit;
  mFlags = flags;
  mDisplayFunc = std::move(displayFunc);
  mShape.reset(shape.Clone());
  mDisplayPrecision = DecimalsOfStep(step);

  Set(defaultVal);
}

void IParam::InitInt(const char* name, int defaultVal, int minVal, int maxVal, const char* label,
                     int flags, const char* group) {
  if (mType == kTypeNone) mType = kTypeInt;

  InitDouble(name, static_cast<double>(defaultVal), static_cast<double>(minVal),
             static_cast<double>(maxVal), 1.0, label, flags | kFlagStepped, group, ShapeLinear(),
             kUnitCustom);
}

double IParam::Constrain(double value) const {
  // std::round rounds halves away from zero.
  if (GetStepped() && mStep != 0.0) value = std::round(value / mStep) * mStep;
  if (value < mMin) value = mMin;
  if (value > mMax) value = mMax;
  return value;
}

double IParam::ToNormalized(double value) const {
  const double normalized = mShape->ValueToNormalized(value, *this);
  if (normalized < 0.0) return 0.0;
  if (normalized > 1.0) return 1.0;
  return normalized;
}

double IParam::FromNormalized(double normalized) const {
  return Constrain(mShape->NormalizedToValue(normalized, *this));
}

void IParam::GetDisplay(double value, WDL_String& display) const {
  if (mDisplayFunc) {
    mDisplayFunc(value, display);
    return;
  }

  if (mDisplayPrecision == 0) {
    // The nearest whole number, halves away from zero. Printed as a double
    // with no decimals rather than through an int, so that a value beyond the
    // int range (or not a number) cannot misbehave.
    double whole = std::round(value);
    if (whole == 0.0) whole = 0.0; // no "-0"
    display.SetFormatted("%.0f", whole);
  } else {
    if (value == 0.0) value = 0.0; // exactly -0.0 reads as zero
    display.SetFormatted("%.*f", mDisplayPrecision, value);
  }
}

void IParam::GetDisplayWithLabel(WDL_String& display) const {
  GetDisplay(display);
  if (!mLabel.empty()) {
    display.Append(" ");
    display.Append(mLabel.c_str());
  }
}

} // namespace iplug
