/*
 * Keeps a typed value in an atomic, with an owned taper clone converting between the real value
 * and the normalized range and an owned display clone converting the real value to and from text.
 * SetValue and the setters built on it go to the automation delegate as touch, request and release
 * when the parameter is connected, and otherwise change the stored value directly.
 * UpdateNormalizedValue stores a normalized value with no request. A double parameter refuses bool
 * and int32_t access, the other types refuse SetValueWithDouble, and a bool parameter also refuses
 * GetValueAsDouble.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "AAX_IAutomationDelegate.h"
#include "AAX_IDisplayDelegate.h"
#include "AAX_IParameter.h"
#include "AAX_ITaperDelegate.h"

// A parameter holding a value of type T (bool, int32_t or double). The value
// is stored atomically, so the audio thread may read it while another thread
// changes it. Defaults: bool parameters have 2 steps and are discrete, the
// others 128 steps and continuous.
template <typename T> class AAX_CParameter : public AAX_IParameter {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, double>,
                "AAX_CParameter holds bool, int32_t or double");
  // Storing and loading the value must never take a lock, because the audio thread reads it.
  static_assert(std::atomic<T>::is_always_lock_free);

public:
  // The delegates are copied (Clone); the caller keeps its own.
  AAX_CParameter(AAX_CParamID inIdentifier, const char* inName, T inDefaultValue,
                 const AAX_ITaperDelegate<T>& inTaperDelegate,
                 const AAX_IDisplayDelegate<T>& inDisplayDelegate, bool inAutomatable = true)
      : mIdentifier(inIdentifier ? inIdentifier : ""), mName(inName ? inName : ""),
        mTaper(inTaperDelegate.Clone()), mDisplay(inDisplayDelegate.Clone()),
        mAutomatable(inAutomatable) {
    // The default is constrained by the taper first, so GetDefaultValue and SetToDefaultValue use
    // a value the taper accepts, and it is stored without any request.
    mDefaultValue = mTaper->ConstrainRealValue(inDefaultValue);
    mValue.store(mDefaultValue);
    if constexpr (std::is_same_v<T, bool>) {
      mNumSteps = 2;
      mType = AAX_eParameterType_Discrete;
    }
  }

  // A null identifier was stored as empty; the pointer stays valid while the parameter lives,
  // since nothing here reassigns mIdentifier.
  AAX_CParamID Identifier() const override { return mIdentifier.c_str(); }
  const std::string& Name() const override { return mName; }
  void SetName(const std::string& inName) override { mName = inName; }
  bool Automatable() const override { return mAutomatable; }
  uint32_t GetNumberOfSteps() const override { return mNumSteps; }
  void SetNumberOfSteps(uint32_t inNumSteps) override { mNumSteps = inNumSteps; }
  AAX_EParameterType GetType() const override { return mType; }
  void SetType(AAX_EParameterType inType) override { mType = inType; }

  // Relaxed loads order nothing but this one value; a reader sees either the old or the new value,
  // never a mix.
  T GetValue() const { return mValue.load(std::memory_order_relaxed); }
  T GetDefaultValue() const { return mDefaultValue; }
  const AAX_ITaperDelegate<T>& TaperDelegate() const { return *mTaper; }
  const AAX_IDisplayDelegate<T>& DisplayDelegate() const { return *mDisplay; }

  double GetNormalizedValue() const override { return mTaper->RealToNormalized(GetValue()); }
  double GetNormalizedDefaultValue() const override {
    return mTaper->RealToNormalized(mDefaultValue);
  }
  bool SetToDefaultValue() override { return SetValue(mDefaultValue); }

  bool SetNormalizedValue(double inNormalizedValue) override {
    return SetValue(mTaper->NormalizedToReal(inNormalizedValue));
  }

  void UpdateNormalizedValue(double inNormalizedValue) override {
    mValue.store(mTaper->NormalizedToReal(inNormalizedValue), std::memory_order_relaxed);
  }

  // A request with a real value (see AAX_IParameter::SetNormalizedValue).
  bool SetValue(T inValue) {
    // The value is constrained, then normalized, then turned back to real when stored, so the
    // stored value is what the taper maps the normalized form to rather than inValue itself.
    const T real = mTaper->ConstrainRealValue(inValue);
    const double normalized = mTaper->RealToNormalized(real);
    // Connected means automatable, with a delegate that reports this identifier as connected; the
    // change then goes out as touch, request and release, and the stored value is left unchanged
    // here.
    if (IsConnected()) {
      Touch();
      mAutomationDelegate->PostSetValueRequest(Identifier(), normalized);
      Release();
      return true;
    }
    mValue.store(mTaper->NormalizedToReal(normalized), std::memory_order_relaxed);
    // false tells the caller that no request was posted, although the stored value did change.
    return false;
  }

  bool GetValueString(std::string* outText) const override {
    return outText && mDisplay->ValueToString(GetValue(), outText);
  }
  bool GetValueString(int32_t inMaxNumChars, std::string* outText) const override {
    return outText && mDisplay->ValueToString(GetValue(), inMaxNumChars, outText);
  }
  bool GetStringFromNormalizedValue(double inNormalizedValue, int32_t inMaxNumChars,
                                    std::string* outText) const override {
    return outText && mDisplay->ValueToString(mTaper->NormalizedToReal(inNormalizedValue),
                                              inMaxNumChars, outText);
  }
  bool GetNormalizedValueFromString(const std::string& inText,
                                    double* outNormalizedValue) const override {
    // On a null output or text the display delegate rejects, *outNormalizedValue is left
    // untouched.
    T value{};
    if (!outNormalizedValue || !mDisplay->StringToValue(inText, &value)) return false;
    *outNormalizedValue = mTaper->RealToNormalized(value);
    return true;
  }

  bool GetValueAsBool(bool* outValue) const override {
    // A bool or int32_t value reads as true when nonzero; GetValueAsInt32 on a bool gives 0 or 1.
    if constexpr (std::is_same_v<T, double>) {
      return false;
    } else {
      if (!outValue) return false;
      *outValue = GetValue() != T(0);
      return true;
    }
  }
  bool GetValueAsInt32(int32_t* outValue) const override {
    if constexpr (std::is_same_v<T, double>) {
      return false;
    } else {
      if (!outValue) return false;
      *outValue = static_cast<int32_t>(GetValue());
      return true;
    }
  }
  bool GetValueAsDouble(double* outValue) const override {
    if constexpr (std::is_same_v<T, bool>) {
      return false;
    } else {
      if (!outValue) return false;
      *outValue = static_cast<double>(GetValue());
      return true;
    }
  }
  bool SetValueWithBool(bool inValue) override {
    if constexpr (std::is_same_v<T, double>) {
      return false;
    } else {
      // Answers true once the type fits, whether SetValue posted a request or stored locally.
      SetValue(static_cast<T>(inValue));
      return true;
    }
  }
  bool SetValueWithInt32(int32_t inValue) override {
    if constexpr (std::is_same_v<T, double>) {
      return false;
    } else {
      SetValue(static_cast<T>(inValue));
      return true;
    }
  }
  bool SetValueWithDouble(double inValue) override {
    if constexpr (std::is_same_v<T, double>) {
      SetValue(inValue);
      return true;
    } else {
      return false;
    }
  }

  // A borrowed pointer that is never deleted here; null makes every later change local.
  void SetAutomationDelegate(AAX_IAutomationDelegate* inDelegate) override {
    mAutomationDelegate = inDelegate;
  }
  void Touch() override {
    if (IsConnected()) mAutomationDelegate->PostTouchRequest(Identifier());
  }
  void Release() override {
    if (IsConnected()) mAutomationDelegate->PostReleaseRequest(Identifier());
  }

private:
  bool IsConnected() const {
    // All three conditions are checked on every call, so a null delegate or one that stops
    // reporting the identifier turns requests into local stores at once.
    return mAutomatable && mAutomationDelegate &&
           mAutomationDelegate->IsParameterConnected(Identifier());
  }

  std::string mIdentifier;
  std::string mName;
  std::unique_ptr<AAX_ITaperDelegate<T>> mTaper;
  std::unique_ptr<AAX_IDisplayDelegate<T>> mDisplay;
  bool mAutomatable;
  T mDefaultValue{};
  std::atomic<T> mValue{};
  // 128 steps and continuous hold for int32_t and double; the constructor overrides both for bool.
  uint32_t mNumSteps = 128;
  AAX_EParameterType mType = AAX_eParameterType_Continuous;
  AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
};
