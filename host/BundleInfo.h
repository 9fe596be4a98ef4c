#pragma once

#include <optional>
#include <string>

namespace murvhost {

// The text of a <string> value that follows <key>KEY</key> in a property-list
// file's text; none when the key or its string value is missing.
std::optional<std::string> PlistStringValue(const std::string& plistText, const std::string& key);

} // namespace murvhost
