/*
 * Finds a resource file for the mac flavour by trying three places in order. First, the Resources
 * folder of the bundle that contains this module, when its identifier matches the configured one.
 * Second, a shared Resources folder under the user's Music folder. Last, the given name taken as a
 * path. The module path comes from dladdr, and the bundle is the parent of the nearest enclosing
 * Contents folder. Its identifier is read from Info.plist by a plain text search.
 */
#include "MacResourceLookup.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace iplug::igraphics {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  // Directories fail as well as missing paths, so a folder that has a resource's name is never
  // returned.
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // A path without a slash has no parent, and "/a" has "/" as its parent. MacBundleOfModule stops
  // its climb at either.
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string LastComponent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Splits "dir/name.ext" into "dir/name" and "ext" (no dot in either).
void SplitExtension(const std::string& name, std::string& stem, std::string& ext) {
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of('/');
  // A dot before the last slash belongs to a folder: for "a.b/c" the stem is the whole name and
  // the extension is empty.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    stem = name;
    ext.clear();
  } else {
    stem = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
}

int ModuleAnchor = 0; // any object of this module: dladdr names the module's file

} // namespace

std::string MacModuleFilePath() {
  Dl_info info{};
  if (dladdr(&ModuleAnchor, &info) == 0 || !info.dli_fname) return std::string();
  char resolved[4096];
  // realpath resolves links and relative parts. When it fails, the path dladdr gave is returned as
  // it is.
  if (realpath(info.dli_fname, resolved)) return resolved;
  return info.dli_fname;
}

std::string MacBundleOfModule(const std::string& modulePath) {
  // Example: "/A/B.bundle/Contents/MacOS/B" climbs through MacOS to Contents and returns
  // "/A/B.bundle".
  for (std::string dir = ParentOf(modulePath); !dir.empty() && dir != "/"; dir = ParentOf(dir)) {
    if (LastComponent(dir) == "Contents") return ParentOf(dir);
  }
  return std::string();
}

std::string MacBundleIdentifier(const std::string& bundlePath) {
  if (bundlePath.empty()) return std::string();
  std::ifstream file(bundlePath + "/Contents/Info.plist");
  if (!file) return std::string();
  std::stringstream text;
  text << file.rdbuf();
  // The property list names the identifier as <key>CFBundleIdentifier</key>
  // followed by <string>...</string>; nothing more of the format is needed.
  const std::string content = text.str();
  const std::string key = "<key>CFBundleIdentifier</key>";
  size_t at = content.find(key);
  if (at == std::string::npos) return std::string();
  at += key.size();
  // Whitespace is allowed between the key and its value; any other element there gives an empty
  // identifier.
  while (at < content.size() && std::isspace(static_cast<unsigned char>(content[at])))
    ++at;
  const std::string open = "<string>";
  if (content.compare(at, open.size(), open) != 0) return std::string();
  at += open.size();
  const size_t close = content.find("</string>", at);
  if (close == std::string::npos) return std::string();
  size_t end = close;
  // Whitespace inside the string element is trimmed from both ends.
  while (at < end && std::isspace(static_cast<unsigned char>(content[at])))
    ++at;
  while (end > at && std::isspace(static_cast<unsigned char>(content[end - 1])))
    --end;
  return content.substr(at, end - at);
}

std::string MacUserMusicFolder() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME skips the Music folder step.
  if (!home || !*home) return std::string();
  return std::string(home) + "/Music";
}

ResourceLocation MacResourceLookup::Locate(const char* name, const char* type) const {
  // A missing or empty name, or a null type, finds nothing.
  if (!name || !*name || !type) return ResourceLocation();
  std::string stem;
  std::string ext;
  SplitExtension(name, stem, ext);

  // 1. The bundle with the configured identifier.
  if (!bundleID.empty() && strcasecmp(ext.c_str(), type) == 0) {
    const std::string bundle = MacBundleOfModule(modulePath);
    if (!bundle.empty() && MacBundleIdentifier(bundle) == bundleID) {
      const std::string path = bundle + "/Contents/Resources/" + stem + "." + type;
      if (IsRegularFile(path)) return ResourceLocation::File(path);
    }
  }

  // 2. The shared resources folder in the user's Music folder.
  const std::string music = MacUserMusicFolder();
  if (!music.empty()) {
    std::string fileStem;
    std::string fileExt;
    // Only the last component is used here, so folders in the name are dropped. The name's own
    // extension is not checked: "knob.jpg" with type "png" looks for knob.png.
    SplitExtension(LastComponent(name), fileStem, fileExt);
    const std::string path = music + "/" + sharedSubPath + "/Resources/" + fileStem + "." + type;
    if (IsRegularFile(path)) return ResourceLocation::File(path);
  }

  // 3. The name itself as a path.
  if (IsRegularFile(name)) return ResourceLocation::File(name);
  return ResourceLocation();
}

} // namespace iplug::igraphics
