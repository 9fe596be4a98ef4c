/*
 * Wraps an owned clone of another display delegate and a unit string: formatting appends the unit
 * to the inner text, and parsing strips it from the end before handing the rest to the inner
 * delegate. Each copy owns its own inner clone, so clones share nothing.
 */
#pragma once

#include <memory>
#include <string>

#include "AAX_IDisplayDelegate.h"

// Another display delegate's text with a unit label appended directly, without
// a blank: "25.00%", "-3.00dB".
template <typename T> class AAX_CUnitDisplayDelegateDecorator : public AAX_IDisplayDelegate<T> {
public:
  using AAX_IDisplayDelegate<T>::ValueToString;

  AAX_CUnitDisplayDelegateDecorator(const AAX_IDisplayDelegate<T>& inDelegate, const char* inUnit)
      : mInner(inDelegate.Clone()), mUnit(inUnit ? inUnit : "") {}
  // Clones the inner delegate so each copy owns one; Clone relies on this.
  AAX_CUnitDisplayDelegateDecorator(const AAX_CUnitDisplayDelegateDecorator& other)
      : AAX_IDisplayDelegate<T>(), mInner(other.mInner->Clone()), mUnit(other.mUnit) {}
  AAX_CUnitDisplayDelegateDecorator& operator=(const AAX_CUnitDisplayDelegateDecorator&) = delete;

  AAX_CUnitDisplayDelegateDecorator* Clone() const override {
    return new AAX_CUnitDisplayDelegateDecorator(*this);
  }

  bool ValueToString(T inValue, std::string* outText) const override {
    if (!mInner->ValueToString(inValue, outText)) return false;
    outText->append(mUnit);
    return true;
  }

  // Takes the text with or without the unit label.
  bool StringToValue(const std::string& inText, T* outValue) const override {
    std::string text = inText;
    // Only one exact trailing unit is removed: "25.00%" parses as "25.00", while "25.00 %" leaves
    // a trailing blank for the inner delegate.
    if (!mUnit.empty() && text.size() >= mUnit.size() &&
        text.compare(text.size() - mUnit.size(), mUnit.size(), mUnit) == 0)
      text.resize(text.size() - mUnit.size());
    return mInner->StringToValue(text, outValue);
  }

  const std::string& Unit() const { return mUnit; }

private:
  std::unique_ptr<AAX_IDisplayDelegate<T>> mInner;
  std::string mUnit;
};
