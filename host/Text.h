#pragma once

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace murvhost {

// A name or text as messages show it: in double quotes.
inline std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// The whole text as a finite number, nothing after it. Tiny values that
// underflow (-1e-320) are numbers too; values beyond the double range are not.
inline std::optional<double> WholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

} // namespace murvhost
