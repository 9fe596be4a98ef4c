#pragma once

// Maps a parameter's real value (in its own units and type) to the normalised
// range 0..1 that the host automates, and back.
template <typename T> class AAX_ITaperDelegate {
public:
  virtual ~AAX_ITaperDelegate() = default;
  virtual AAX_ITaperDelegate* Clone() const = 0;
  virtual T GetMinimumValue() const = 0;
  virtual T GetMaximumValue() const = 0;
  // The nearest value the parameter can hold.
  virtual T ConstrainRealValue(T inValue) const = 0;
  virtual T NormalizedToReal(double inNormalizedValue) const = 0;
  virtual double RealToNormalized(T inRealValue) const = 0;
};
