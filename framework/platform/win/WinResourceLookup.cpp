/*
 * Finds a resource by name. It lists the module's resources of the upper-cased type and compares
 * each name with its first and last characters stripped, ignoring case. The first match is loaded.
 * Otherwise an existing regular file at the name is returned as a path.
 */
#include "WinResourceLookup.h"

#include <sys/stat.h>

#include <cctype>
#include <string>
#include <strings.h>

#include "WinResources.h"

namespace iplug::igraphics {

namespace {

struct NameSearch {
  const char* candidate;
  std::string match; // the resource's own name, quotes included
};

BOOL CALLBACK MatchUnquotedName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
  auto* pSearch = reinterpret_cast<NameSearch*>(param);
  const std::string quoted(name);
  // Names shorter than two characters have no pair to strip and are skipped.
  if (quoted.size() < 2) return TRUE;
  const std::string bare = quoted.substr(1, quoted.size() - 2);
  if (strcasecmp(bare.c_str(), pSearch->candidate) == 0) {
    pSearch->match = quoted;
    // Returning FALSE stops the listing at the first match.
    return FALSE;
  }
  return TRUE;
}

bool IsRegularFile(const char* path) {
  struct stat st {};
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

ResourceLocation WinLocateResource(HMODULE hModule, const char* name, const char* type) {
  // A null or empty name, or a null type, yields an empty location.
  if (!name || !*name || !type) return ResourceLocation();
  std::string upperType(type);
  for (char& c : upperType)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  NameSearch search{name, {}};
  EnumResourceNamesA(hModule, upperType.c_str(), MatchUnquotedName,
                     reinterpret_cast<LONG_PTR>(&search));
  if (!search.match.empty()) {
    HRSRC hResource = FindResourceA(hModule, search.match.c_str(), upperType.c_str());
    const DWORD size = SizeofResource(hModule, hResource);
    if (size < 8) return ResourceLocation();
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(hModule, hResource)));
    return data ? ResourceLocation::Memory(data, size) : ResourceLocation();
  }

  if (IsRegularFile(name)) return ResourceLocation::File(name);
  return ResourceLocation();
}

} // namespace iplug::igraphics
