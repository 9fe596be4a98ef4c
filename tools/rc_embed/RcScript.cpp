#include "RcScript.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace murvtools {

namespace {

// Replaces comments by blanks outside quoted strings, keeping line breaks so
// that line numbers stay right.
bool StripComments(const std::string& text, std::string& out, std::string& error) {
  out.clear();
  out.reserve(text.size());
  int line = 1;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      if (inString) {
        error = "line " + std::to_string(line) + ": unterminated string";
        return false;
      }
      ++line;
      out += c;
      continue;
    }
    if (inString) {
      out += c;
      if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i + 1 < text.size() && text[i + 1] != '\n')
        ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const int startLine = line;
      i += 2;
      while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/')) {
        if (text[i] == '\n') {
          ++line;
          out += '\n';
        }
        ++i;
      }
      if (i + 1 >= text.size()) {
        error = "line " + std::to_string(startLine) + ": unterminated comment";
        return false;
      }
      ++i; // the closing '/'
      out += ' ';
    } else {
      out += c;
    }
  }
  if (inString) {
    error = "line " + std::to_string(line) + ": unterminated string";
    return false;
  }
  return true;
}

struct Token {
  std::string text;
  bool quoted = false;
};

bool Tokenize(const std::string& line, std::vector<Token>& tokens) {
  tokens.clear();
  size_t i = 0;
  while (i < line.size()) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (std::isspace(c)) {
      ++i;
    } else if (c == ',') {
      tokens.push_back({",", false});
      ++i;
    } else if (c == '"') {
      const size_t end = line.find('"', i + 1);
      if (end == std::string::npos) return false;
      tokens.push_back({line.substr(i + 1, end - i - 1), true});
      i = end + 1;
    } else {
      size_t end = i;
      while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) &&
             line[end] != ',' && line[end] != '"')
        ++end;
      tokens.push_back({line.substr(i, end - i), false});
      i = end;
    }
  }
  return true;
}

bool ParseLanguagePart(const std::string& text, unsigned limit, unsigned& value) {
  static const std::map<std::string, unsigned> names = {
      {"LANG_NEUTRAL", 0x00},       {"LANG_ENGLISH", 0x09},       {"SUBLANG_NEUTRAL", 0x00},
      {"SUBLANG_DEFAULT", 0x01},    {"SUBLANG_ENGLISH_US", 0x01}, {"SUBLANG_ENGLISH_UK", 0x02},
      {"SUBLANG_SYS_DEFAULT", 0x02}};
  if (auto it = names.find(text); it != names.end()) {
    value = it->second;
    return true;
  }
  if (text.empty()) return false;
  char* end = nullptr;
  const unsigned long parsed = std::strtoul(text.c_str(), &end, 0);
  if (*end != '\0' || parsed > limit) return false;
  value = static_cast<unsigned>(parsed);
  return true;
}

bool IsIdentifier(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::string CString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

} // namespace

bool ParseRcScript(const std::string& text, std::vector<RcResource>& resources,
                   std::string& error) {
  resources.clear();
  error.clear();
  std::string stripped;
  if (!StripComments(text, stripped, error)) return false;

  std::istringstream lines(stripped);
  std::string line;
  uint16_t language = 0;
  std::vector<Token> tokens;
  for (int number = 1; std::getline(lines, line); ++number) {
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return false;
    };
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    if (!Tokenize(line, tokens)) return fail("unterminated string");

    if (!tokens[0].quoted && tokens[0].text == "LANGUAGE") {
      unsigned primary = 0;
      unsigned sub = 0;
      if (tokens.size() != 4 || tokens[2].text != "," || tokens[2].quoted ||
          !ParseLanguagePart(tokens[1].text, 0x3FF, primary) ||
          !ParseLanguagePart(tokens[3].text, 0x3F, sub))
        return fail("expected LANGUAGE <primary>, <sub>");
      language = MakeLangID(primary, sub);
      continue;
    }

    if (tokens.size() != 3 || !tokens[2].quoted) return fail("expected <name> <type> \"<file>\"");
    const Token& name = tokens[0];
    const Token& type = tokens[1];
    if (name.text.empty() || (!name.quoted && !IsIdentifier(name.text)))
      return fail("bad resource name");
    if (type.quoted || !IsIdentifier(type.text)) return fail("bad resource type");
    if (tokens[2].text.empty()) return fail("empty file name");

    RcResource resource;
    resource.name = name.quoted ? "\"" + name.text + "\"" : name.text;
    resource.type = type.text;
    resource.language = language;
    resource.file = tokens[2].text;
    resource.line = number;
    resources.push_back(resource);
  }
  return true;
}

std::string GenerateResourceSource(const std::vector<RcResource>& resources,
                                   const std::vector<std::vector<uint8_t>>& contents,
                                   const std::string& scriptName) {
  std::ostringstream out;
  out << "// Generated from " << scriptName << " by murv_rc_embed at build time; do not edit.\n"
      << "#include \"WinResources.h\"\n\n"
      << "namespace {\n\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    const std::vector<uint8_t>& bytes = contents[i];
    out << "// " << resources[i].name << " " << resources[i].type << " \"" << resources[i].file
        << "\", " << bytes.size() << " bytes\n"
        << "alignas(16) const uint8_t kData" << i << "[] = {";
    if (bytes.empty()) out << "0"; // an array cannot be empty; the table records size 0
    for (size_t b = 0; b < bytes.size(); ++b) {
      if (b % 20 == 0) out << "\n   ";
      char hex[8];
      std::snprintf(hex, sizeof(hex), " 0x%02x,", bytes[b]);
      out << hex;
    }
    out << "\n};\n\n";
  }
  out << "const WinResourceEntry kResources[] = {\n";
  for (size_t i = 0; i < resources.size(); ++i)
    out << "    {" << CString(resources[i].type) << ", " << CString(resources[i].name) << ", "
        << resources[i].language << ", kData" << i << ", " << contents[i].size() << "u},\n";
  if (resources.empty()) out << "    {\"\", \"\", 0, nullptr, 0u},\n";
  out << "};\n\n"
      << "struct Registration {\n"
      << "  Registration() { RegisterWinModuleResources(kResources, " << resources.size()
      << "); }\n"
      << "} gRegistration;\n\n"
      << "} // namespace\n";
  return out.str();
}

} // namespace murvtools
