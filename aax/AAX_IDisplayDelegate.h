#pragma once

#include <cstdint>
#include <string>

// Turns a parameter's real value into the text the host shows, and back.
template <typename T> class AAX_IDisplayDelegate {
public:
  virtual ~AAX_IDisplayDelegate() = default;
  virtual AAX_IDisplayDelegate* Clone() const = 0;
  virtual bool ValueToString(T inValue, std::string* outText) const = 0;
  // As above, cut to at most inMaxNumChars characters (no limit when 0 or less).
  virtual bool ValueToString(T inValue, int32_t inMaxNumChars, std::string* outText) const {
    if (!ValueToString(inValue, outText)) return false;
    if (inMaxNumChars > 0 && outText->size() > static_cast<size_t>(inMaxNumChars))
      outText->resize(static_cast<size_t>(inMaxNumChars));
    return true;
  }
  virtual bool StringToValue(const std::string& inText, T* outValue) const = 0;
};
