/*
 * Checks how PluginModule opens a plug-in file or bundle and then loads it. Each kind of bad
 * deliverable is refused with a one-line HostError, and both the single-file flavour and the
 * bundle flavour resolve to the right executable. Open finds and loads the library but leaves the
 * module unregistered, while Load also registers it, so registration failures surface only through
 * Load.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AAX_Errors.h"
#include "AAX_Exports.h"
#include "TestModules.h"
#include "host/HostError.h"
#include "host/PluginModule.h"

using murvhost::Flavour;
using murvhost::HostError;
using murvhost::PluginModule;
namespace fs = std::filesystem;

namespace {

// The one-line message that opening `path` fails with.
std::string OpenError(const std::string& path) {
  // Returns "(no error)" when Open succeeds, so a case that should fail prints that text in the
  // failure output instead of matching.
  try {
    PluginModule::Open(path);
  } catch (const HostError& error) {
    return error.what();
  }
  return "(no error)";
}

} // namespace

TEST(PluginModuleLoading, RefusesWhatIsNotADeliverable) {
  const murvtest::TempFolder temp("refuse");
  const fs::path& folder = temp.Path();
  // Each item in the folder triggers a different refusal; text.aaxplugin has the right name but is
  // not a library.
  murvtest::WriteText(folder / "text.aaxplugin", "not a library\n");
  murvtest::WriteText(folder / "wrongname.so", "x");
  // A real library that exports no ACFRegisterPlugin.
  fs::copy_file(murvtest::NoEntryPluginPath(), folder / "NoEntry.aaxplugin");

  // The bundle cases are: a folder with no Info.plist, a plist without CFBundleExecutable, one
  // naming a path that climbs out of the bundle, and one naming an executable that is absent.
  fs::create_directories(folder / "NoPlist.aaxplugin" / "Contents" / "MacOS");
  murvtest::WriteText(folder / "NoExecutableKey.aaxplugin" / "Contents" / "Info.plist",
                      "<plist><dict><key>CFBundleName</key><string>X</string></dict></plist>");
  murvtest::WriteText(folder / "Escaping.aaxplugin" / "Contents" / "Info.plist",
                      murvtest::InfoPlist("../../text.aaxplugin"));
  murvtest::WriteText(folder / "MissingModule.aaxplugin" / "Contents" / "Info.plist",
                      murvtest::InfoPlist("Gone"));

  const struct {
    fs::path path;
    const char* message;
  } cases[] = {
      {folder / "absent.aaxplugin", "no such file or folder"},
      {folder / "wrongname.so", "its name does not end in .aaxplugin"},
      {folder / "text.aaxplugin", "cannot load"},
      {folder / "NoEntry.aaxplugin", "lacks the entry point ACFRegisterPlugin"},
      {folder / "NoPlist.aaxplugin", "Contents/Info.plist is missing"},
      {folder / "NoExecutableKey.aaxplugin", "names no CFBundleExecutable"},
      {folder / "Escaping.aaxplugin", "is not a file name"},
      {folder / "MissingModule.aaxplugin", "Contents/MacOS/Gone is missing"},
  };
  for (const auto& c : cases) {
    const std::string message = OpenError(c.path.string());
    // Only a substring is matched, leaving the rest of the message free, but the whole message
    // must stay on one line.
    EXPECT_NE(message.find(c.message), std::string::npos) << c.path << ": " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
  }
}

TEST(PluginModuleLoading, OpensTheSingleFileFlavour) {
  const auto module = PluginModule::Open(murvtest::FakePluginPath());
  // A plain file is the Win flavour, and its module path is the file itself; after Open alone it
  // is unregistered and can still unload.
  EXPECT_EQ(module->GetFlavour(), Flavour::Win);
  EXPECT_EQ(module->ModulePath(), murvtest::FakePluginPath());
  EXPECT_EQ(module->SDKVersion(), AAX_kSDKVersion);
  EXPECT_FALSE(module->IsRegistered());
  EXPECT_TRUE(module->CanUnloadNow());
}

TEST(PluginModuleLoading, OpensTheBundleFlavourThroughItsInfoPlist) {
  const murvtest::TempFolder temp("bundle");
  const fs::path& folder = temp.Path();
  const fs::path bundle = murvtest::MakeBundle(folder, murvtest::FakePluginPath());
  // A trailing slash on the bundle path must resolve to the same executable.
  for (const std::string& path : {bundle.string(), bundle.string() + "/"}) {
    const auto module = PluginModule::Load(path);
    EXPECT_EQ(module->GetFlavour(), Flavour::Mac);
    // The executable is found under Contents/MacOS inside the bundle, and Load has registered the
    // module's one effect.
    EXPECT_EQ(fs::path(module->ModulePath()), bundle / "Contents" / "MacOS" / "Fake");
    ASSERT_EQ(module->Description().effects.size(), 1u);
    EXPECT_EQ(module->Effect().effectID, "com.example.fake");
  }
}

TEST(PluginModuleLoading, LoadReportsAFailedRegistrationInOneLine) {
  // The "fail" mode makes the fake's description return an error code; Load reports the path, the
  // code's name and its number on one line.
  murvtest::DescriptionMode mode("fail");
  try {
    PluginModule::Load(murvtest::FakePluginPath());
    FAIL() << "the registration should fail";
  } catch (const HostError& error) {
    EXPECT_EQ(std::string(error.what()),
              murvtest::FakePluginPath() +
                  " failed to register: AAX_ERROR_INVALID_CHUNK_ID (-20007)");
  }
}

TEST(PluginModuleLoading, LoadRefusesARegistrationWithoutEffect) {
  // In the "noeffect" mode the fake registers without describing any effect, and Load refuses such
  // a module.
  murvtest::DescriptionMode mode("noeffect");
  try {
    PluginModule::Load(murvtest::FakePluginPath());
    FAIL() << "a registration without effect should be refused";
  } catch (const HostError& error) {
    EXPECT_NE(std::string(error.what()).find("registered no effect"), std::string::npos);
  }
}
