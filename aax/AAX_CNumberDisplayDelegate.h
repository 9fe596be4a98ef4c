#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "AAX.h"
#include "AAX_IDisplayDelegate.h"

// The value as a number: floating-point types with Precision decimals
// ("25.00" for Precision 2), integer and bool types as whole numbers ("1");
// followed by SpaceAfter blanks.
template <typename T, uint32_t Precision = 2, uint32_t SpaceAfter = 0>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T> {
public:
  using AAX_IDisplayDelegate<T>::ValueToString;

  AAX_CNumberDisplayDelegate* Clone() const override {
    return new AAX_CNumberDisplayDelegate(*this);
  }

  bool ValueToString(T inValue, std::string* outText) const override {
    if (!outText) return false;
    char buffer[64];
    if constexpr (std::is_floating_point_v<T>) {
      std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(Precision),
                    static_cast<double>(inValue));
    } else {
      std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(inValue));
    }
    *outText = buffer;
    outText->append(SpaceAfter, ' ');
    return true;
  }

  // Accepts the whole text as one number with optional blanks around it;
  // integer types round to the nearest whole number. A number too small for a
  // double reads as what it rounds to (a tiny value or 0); one beyond the
  // double range, infinity and not-a-number are no value of a parameter.
  bool StringToValue(const std::string& inText, T* outValue) const override {
    if (!outValue) return false;
    const char* begin = inText.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin) return false;
    while (*end == ' ')
      ++end;
    if (*end != '\0' || !std::isfinite(value)) return false;
    if constexpr (std::is_same_v<T, bool>) {
      *outValue = value >= 0.5;
    } else if constexpr (std::is_integral_v<T>) {
      const double rounded = AAX_RoundHalfUp(value);
      if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
          rounded > static_cast<double>(std::numeric_limits<T>::max()))
        return false;
      *outValue = static_cast<T>(rounded);
    } else {
      *outValue = static_cast<T>(value);
    }
    return true;
  }
};
