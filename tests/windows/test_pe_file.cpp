// The Windows DLL as Windows sees it, read from the file: an x86-64 DLL that
// exports the seven AAX entry points and nothing else, imports only the
// system's own libraries (the C++ runtime, Cairo and pixman are inside it), and
// carries the artwork and font as the named resources of MURV.rc.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "PeFile.h"
#include "WineSupport.h"

using namespace murvwin;

namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Libraries that every Windows x64 installation has in its system folder.
bool IsSystemLibrary(const std::string& name) {
  static const std::set<std::string> system = {"kernel32.dll", "user32.dll",  "gdi32.dll",
                                               "advapi32.dll", "msvcrt.dll",  "ntdll.dll",
                                               "ole32.dll",    "shell32.dll", "ucrtbase.dll"};
  const std::string lower = Lower(name);
  return system.count(lower) != 0 || lower.rfind("api-ms-win-", 0) == 0;
}

TEST(WindowsDll, IsAnX64Dll) {
  const PeImage image = ReadPeImage(WindowsDll());
  EXPECT_EQ(image.machine, 0x8664);             // x86-64
  EXPECT_EQ(image.optionalMagic, 0x20B);        // PE32+
  EXPECT_NE(image.characteristics & 0x2000, 0); // a DLL
}

TEST(WindowsDll, ExportsExactlyTheSevenEntryPoints) {
  std::vector<std::string> exports = ReadPeImage(WindowsDll()).exports;
  std::sort(exports.begin(), exports.end());
  EXPECT_EQ(exports, (std::vector<std::string>{"ACFCanUnloadNow", "ACFGetClassFactory",
                                               "ACFGetSDKVersion", "ACFRegisterComponent",
                                               "ACFRegisterPlugin", "ACFShutdown", "ACFStartup"}));
}

TEST(WindowsDll, ImportsOnlySystemLibraries) {
  for (const std::string& path : {WindowsDll(), WindowsHost()}) {
    const PeImage image = ReadPeImage(path);
    EXPECT_FALSE(image.imports.empty()) << path;
    for (const std::string& library : image.imports)
      EXPECT_TRUE(IsSystemLibrary(library)) << path << " imports " << library;
  }
}

TEST(WindowsDll, CarriesTheFiveAssetsAsNamedResourcesOfTheScript) {
  const std::filesystem::path artwork = MURV_RESOURCES_DIR;
  const std::filesystem::path font = MURV_FONT_FILE;
  const struct {
    const char* type;
    const char* name;
    std::filesystem::path file;
  } expected[] = {
      {"PNG", "\"BG@2X.PNG\"", artwork / "BG@2x.png"},
      {"PNG", "\"SKNOB@2X.PNG\"", artwork / "SKNOB@2x.png"},
      {"PNG", "\"BKNOB@2X.PNG\"", artwork / "BKNOB@2x.png"},
      {"PNG", "\"BUTTON@2X.PNG\"", artwork / "BUTTON@2x.png"},
      {"TTF", "\"ROBOTO-REGULAR.TTF\"", font},
  };
  const PeImage image = ReadPeImage(WindowsDll());
  ASSERT_EQ(image.resources.size(), std::size(expected));
  for (const auto& asset : expected) {
    const auto found =
        std::find_if(image.resources.begin(), image.resources.end(), [&](const PeResource& r) {
          return r.type == asset.type && r.name == asset.name;
        });
    ASSERT_NE(found, image.resources.end()) << asset.type << " " << asset.name;
    EXPECT_EQ(found->language, 2057) << asset.name; // English (United Kingdom)
    const std::string bytes = ReadFile(asset.file);
    ASSERT_FALSE(bytes.empty()) << asset.file;
    EXPECT_TRUE(std::string(found->data.begin(), found->data.end()) == bytes)
        << asset.name << " differs from " << asset.file;
  }
}

} // namespace
