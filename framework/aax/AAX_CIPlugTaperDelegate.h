#pragma once

#include "AAX_ITaperDelegate.h"
#include "IPlugParameter.h"

namespace iplug {

// A host parameter's taper that defers to the plug-in parameter it stands
// for: normalised values map through that parameter's own shape, and real
// values are stepped (when it is stepped) and clamped as it would do, so the
// host and the plug-in always agree on a value.
//
// Keeps a reference: the plug-in's effect-parameters base, which owns the
// host parameters, is destroyed before the base that owns the parameters.
template <typename T> class AAX_CIPlugTaperDelegate : public AAX_ITaperDelegate<T> {
public:
  explicit AAX_CIPlugTaperDelegate(const IParam& param) : mParam(param) {}

  AAX_CIPlugTaperDelegate* Clone() const override { return new AAX_CIPlugTaperDelegate(*this); }
  T GetMinimumValue() const override { return static_cast<T>(mParam.GetMin()); }
  T GetMaximumValue() const override { return static_cast<T>(mParam.GetMax()); }

  T ConstrainRealValue(T inValue) const override {
    return static_cast<T>(mParam.Constrain(static_cast<double>(inValue)));
  }
  T NormalizedToReal(double inNormalizedValue) const override {
    return static_cast<T>(mParam.FromNormalized(inNormalizedValue));
  }
  double RealToNormalized(T inRealValue) const override {
    return mParam.ToNormalized(static_cast<double>(inRealValue));
  }

private:
  const IParam& mParam;
};

} // namespace iplug
