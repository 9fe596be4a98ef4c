/*
 * Display delegate that turns a value into one of two fixed texts and a typed text back into false
 * or true, with case ignored when matching.
 */
#pragma once

#include <string>
#include <strings.h>

#include "AAX_IDisplayDelegate.h"

// One text for false (zero) and one for true (non-zero): "bypass" / "on".
template <typename T> class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<T> {
public:
  using AAX_IDisplayDelegate<T>::ValueToString;

  // Null texts are stored as empty strings, so the comparisons below always get a valid C string.
  AAX_CBinaryDisplayDelegate(const char* inFalseText, const char* inTrueText)
      : mFalseText(inFalseText ? inFalseText : ""), mTrueText(inTrueText ? inTrueText : "") {}

  AAX_CBinaryDisplayDelegate* Clone() const override {
    return new AAX_CBinaryDisplayDelegate(*this);
  }

  bool ValueToString(T inValue, std::string* outText) const override {
    if (!outText) return false;
    *outText = inValue ? mTrueText : mFalseText;
    return true;
  }

  // Either text, case ignored.
  bool StringToValue(const std::string& inText, T* outValue) const override {
    if (!outValue) return false;
    // The true text is tried first, so if both texts match case-insensitively (say "On" and "ON"),
    // the result is true.
    if (strcasecmp(inText.c_str(), mTrueText.c_str()) == 0) {
      *outValue = static_cast<T>(true);
      return true;
    }
    if (strcasecmp(inText.c_str(), mFalseText.c_str()) == 0) {
      *outValue = static_cast<T>(false);
      return true;
    }
    return false;
  }

private:
  std::string mFalseText;
  std::string mTrueText;
};
