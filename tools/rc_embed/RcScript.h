#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reading the resource script that lists what the win flavour's module
// carries. The subset understood is what the project's script uses:
//
//   LANGUAGE <primary>, <sub>          sets the language of what follows
//   "<NAME>"  <TYPE>  "<file>"         one resource (the quotes belong to the name)
//   <NAME>    <TYPE>  "<file>"         the same with a bare name
//
// plus // and /* */ comments and preprocessor lines starting with '#',
// which are skipped. Anything else is refused with its line number.

namespace murvtools {

struct RcResource {
  std::string name; // as written, quotes included when it was quoted
  std::string type; // e.g. "PNG"
  uint16_t language = 0;
  std::string file; // as written, without its quotes
  int line = 0;
};

// Language identifier from its primary and sub-language: (sub << 10) | primary.
constexpr uint16_t MakeLangID(unsigned primary, unsigned sub) {
  return static_cast<uint16_t>((sub << 10) | primary);
}

// Parses `text`; on failure returns false and sets `error` to one line
// naming the line number and the problem.
bool ParseRcScript(const std::string& text, std::vector<RcResource>& resources, std::string& error);

// The C++ source that holds the resources' bytes and their table and
// registers the table as the module's own. `contents[i]` are the bytes of
// `resources[i]`.
std::string GenerateResourceSource(const std::vector<RcResource>& resources,
                                   const std::vector<std::vector<uint8_t>>& contents,
                                   const std::string& scriptName);

} // namespace murvtools
