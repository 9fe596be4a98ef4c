#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Paths of the test modules and helpers that lay out deliverables around them.

namespace murvtest {

inline std::string FakePluginPath() {
  return MURV_FAKE_PLUGIN;
}
inline std::string NoEntryPluginPath() {
  return MURV_NO_ENTRY_PLUGIN;
}

// A fresh, empty folder below the system's temporary folder, removed again
// when the object goes.
class TempFolder {
public:
  explicit TempFolder(const std::string& name)
      : mPath(std::filesystem::temp_directory_path() /
              ("murv-hostlib-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(mPath);
    std::filesystem::create_directories(mPath);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return mPath; }

private:
  std::filesystem::path mPath;
};

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

inline std::string InfoPlist(const std::string& executable) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "  <key>CFBundleIdentifier</key>\n  <string>com.example.fake</string>\n"
         "  <key>CFBundleExecutable</key>\n  <string>" +
         executable + "</string>\n</dict>\n</plist>\n";
}

// A bundle folder NAME.aaxplugin in `folder` holding a copy of `module`.
inline std::filesystem::path MakeBundle(const std::filesystem::path& folder,
                                        const std::string& module,
                                        const std::string& name = "Fake") {
  const std::filesystem::path bundle = folder / (name + ".aaxplugin");
  WriteText(bundle / "Contents" / "Info.plist", InfoPlist(name));
  std::filesystem::create_directories(bundle / "Contents" / "MacOS");
  std::filesystem::copy_file(module, bundle / "Contents" / "MacOS" / name);
  return bundle;
}

// Sets MURV_FAKE_DESCRIPTION for the fake effect while in scope.
class DescriptionMode {
public:
  explicit DescriptionMode(const char* mode) { setenv("MURV_FAKE_DESCRIPTION", mode, 1); }
  ~DescriptionMode() { unsetenv("MURV_FAKE_DESCRIPTION"); }
};

} // namespace murvtest
