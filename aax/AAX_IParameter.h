#pragma once

#include <cstdint>
#include <string>

#include "AAX.h"

class AAX_IAutomationDelegate;

// One host parameter of an effect instance, held by the instance's
// AAX_CParameterManager. The host sees it by identifier; it holds a real value
// (bool, int32 or double) and shows it normalised (0..1) through its taper.
//
// Two ways to change the value:
// - SetNormalizedValue is a request (a restore, an editor gesture): the value
//   goes through the taper to its real form and back; when the host has
//   connected the parameter to automation it is posted to the host framed by a
//   touch and a release (the host answers later with an update), otherwise the
//   parameter takes it at once.
// - UpdateNormalizedValue takes a value that the host decided on.
class AAX_IParameter {
public:
  virtual ~AAX_IParameter() = default;

  virtual AAX_CParamID Identifier() const = 0;
  virtual const std::string& Name() const = 0;
  virtual void SetName(const std::string& inName) = 0;
  virtual bool Automatable() const = 0;
  virtual uint32_t GetNumberOfSteps() const = 0;
  virtual void SetNumberOfSteps(uint32_t inNumSteps) = 0;
  virtual AAX_EParameterType GetType() const = 0;
  virtual void SetType(AAX_EParameterType inType) = 0;

  virtual double GetNormalizedValue() const = 0;
  virtual double GetNormalizedDefaultValue() const = 0;
  // A request for the default value (see SetNormalizedValue).
  virtual bool SetToDefaultValue() = 0;
  // A request; true when it was posted to the host, false when taken at once.
  virtual bool SetNormalizedValue(double inNormalizedValue) = 0;
  // Takes the value at once.
  virtual void UpdateNormalizedValue(double inNormalizedValue) = 0;

  // Value texts through the display delegate; inMaxNumChars 0 means no limit.
  virtual bool GetValueString(std::string* outText) const = 0;
  virtual bool GetValueString(int32_t inMaxNumChars, std::string* outText) const = 0;
  virtual bool GetStringFromNormalizedValue(double inNormalizedValue, int32_t inMaxNumChars,
                                            std::string* outText) const = 0;
  virtual bool GetNormalizedValueFromString(const std::string& inText,
                                            double* outNormalizedValue) const = 0;

  // The real value converted to the asked type; false when it does not convert
  // (bool <-> double).
  virtual bool GetValueAsBool(bool* outValue) const = 0;
  virtual bool GetValueAsInt32(int32_t* outValue) const = 0;
  virtual bool GetValueAsDouble(double* outValue) const = 0;
  // Requests (see SetNormalizedValue) with a real value; false when the type
  // does not convert.
  virtual bool SetValueWithBool(bool inValue) = 0;
  virtual bool SetValueWithInt32(int32_t inValue) = 0;
  virtual bool SetValueWithDouble(double inValue) = 0;

  // Set by the parameter manager; null while the instance has no host automation.
  virtual void SetAutomationDelegate(AAX_IAutomationDelegate* inDelegate) = 0;
  // Gesture framing towards the host (no effect without a connected delegate).
  virtual void Touch() = 0;
  virtual void Release() = 0;
};
