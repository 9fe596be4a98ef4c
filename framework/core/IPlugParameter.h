#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "wdlstring.h"

namespace iplug {

// One plug-in parameter: its definition (name, range, step, label, shape) and
// its current value in its own units. The value is one atomic 64-bit word so
// that the host, the editor and the audio thread may touch it without a lock.
class IParam {
public:
  enum EParamType { kTypeNone, kTypeBool, kTypeInt, kTypeEnum, kTypeDouble };

  // Only the values this framework gives a meaning are named; the integer
  // definition passes kUnitCustom.
  enum EParamUnit { kUnitPercentage = 0, kUnitDB = 4, kUnitCustom = 21 };

  enum EFlags {
    kFlagsNone = 0,
    kFlagCannotAutomate = 0x1, // the host must not automate it
    kFlagStepped = 0x2,        // values snap to multiples of the step
  };

  using DisplayFunc = std::function<void(double value, WDL_String& display)>;

  // Mapping between the value range and the normalised range 0 ... 1.
  struct Shape {
    virtual ~Shape() = default;
    virtual Shape* Clone() const = 0;
    virtual double NormalizedToValue(double normalized, const IParam& param) const = 0;
    virtual double ValueToNormalized(double value, const IParam& param) const = 0;
  };

  struct ShapeLinear : Shape {
    Shape* Clone() const override { return new ShapeLinear(*this); }
    double NormalizedToValue(double normalized, const IParam& param) const override;
    double ValueToNormalized(double value, const IParam& param) const override;
  };

  IParam();
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  void InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                  const char* label = "", int flags = 0, const char* group = "",
                  const Shape& shape = ShapeLinear(), EParamUnit unit = kUnitCustom,
                  DisplayFunc displayFunc = nullptr);

  void InitInt(const char* name, int defaultVal, int minVal, int maxVal, const char* label = "",
               int flags = 0, const char* group = "");

  // Steps (when stepped) and clamps a value without storing it. A value that
  // is not a number passes unchanged, since every comparison with it fails.
  double Constrain(double value) const;

  double ToNormalized(double value) const;        // through the shape, clamped to 0 ... 1
  double FromNormalized(double normalized) const; // through the shape, then Constrain

  void Set(double value) { mValue.store(Constrain(value)); }
  void SetNormalized(double normalized) { Set(FromNormalized(normalized)); }
  void SetToDefault() { Set(mDefault); }

  double Value() const { return mValue.load(); }
  bool Bool() const { return Value() >= 0.5; }
  int Int() const { return static_cast<int>(Value()); }
  double GetNormalized() const { return ToNormalized(Value()); }

  // The value as the editor shows it: `precision` decimals, or the nearest
  // whole number when the precision is 0.
  void GetDisplay(WDL_String& display) const { GetDisplay(Value(), display); }
  void GetDisplay(double value, WDL_String& display) const;
  // The same, followed by one blank and the unit label when there is one.
  void GetDisplayWithLabel(WDL_String& display) const;

  const char* GetName() const { return mName.c_str(); }
  const char* GetLabel() const { return mLabel.c_str(); }
  const char* GetGroup() const { return mGroup.c_str(); }
  EParamType Type() const { return mType; }
  EParamUnit Unit() const { return mUnit; }
  int GetFlags() const { return mFlags; }
  bool GetStepped() const { return (mFlags & kFlagStepped) != 0; }
  bool GetCanAutomate() const { return (mFlags & kFlagCannotAutomate) == 0; }
  double GetDefault() const { return mDefault; }
  double GetDefaultNormalized() const { return ToNormalized(mDefault); }
  double GetMin() const { return mMin; }
  double GetMax() const { return mMax; }
  double GetRange() const { return mMax - mMin; }
  double GetStep() const { return mStep; }
  int GetDisplayPrecision() const { return mDisplayPrecision; }
  const Shape& GetShape() const { return *mShape; }

private:
  EParamType mType = kTypeNone;
  EParamUnit mUnit = kUnitCustom;
  int mFlags = 0;
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mDefault = 0.0;
  int mDisplayPrecision = 0;
  std::atomic<double> mValue{0.0};
  std::string mName;
  std::string mLabel;
  std::string mGroup;
  std::unique_ptr<Shape> mShape;
  DisplayFunc mDisplayFunc;
};

} // namespace iplug
