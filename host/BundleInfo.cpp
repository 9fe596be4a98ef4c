/*
 * Pulls one string value out of property-list text by plain substring search, not by an XML
 * parser. PlistStringValue finds the first `<key>KEY</key>` and skips any whitespace after it with
 * SkipSpace. It then needs a `<string>` element right away and passes the text up to the next
 * `</string>` to Unescape, which turns the predefined entities back into characters.
 */
#include "host/BundleInfo.h"

#include <cctype>

namespace murvhost {

namespace {

// Returns the first index at or after `at` that is not whitespace, or text.size() when none is
// left; the unsigned char cast keeps std::isspace defined for bytes above 127.
size_t SkipSpace(const std::string& text, size_t at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
    ++at;
  return at;
}

// Replaces the five predefined XML entities.
std::string Unescape(const std::string& text) {
  static const struct {
    const char* entity;
    char character;
  } entities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '&') {
      for (const auto& e : entities) {
        const std::string entity = e.entity;
        if (text.compare(i, entity.size(), entity) == 0) {
          out += e.character;
          // One pass: scanning resumes after the replaced entity, so "&amp;lt;" becomes "&lt;",
          // not "<".
          i += entity.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

} // namespace

std::optional<std::string> PlistStringValue(const std::string& plistText, const std::string& key) {
  const std::string keyElement = "<key>" + key + "</key>";
  // Only the first occurrence counts, and the tags must match exactly, with no spaces inside them.
  const size_t keyAt = plistText.find(keyElement);
  if (keyAt == std::string::npos) return std::nullopt;
  size_t at = SkipSpace(plistText, keyAt + keyElement.size());
  const std::string open = "<string>";
  if (plistText.compare(at, open.size(), open) != 0) return std::nullopt;
  at += open.size();
  const size_t close = plistText.find("</string>", at);
  if (close == std::string::npos) return std::nullopt;
  return Unescape(plistText.substr(at, close - at));
}

} // namespace murvhost
