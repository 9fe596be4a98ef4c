// The mac flavour: bundle, shared folder and path lookup, and its drawing context.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "../igraphics/TestSupport.h"
#include "IGraphicsMac.h"
#include "MacResourceLookup.h"
#include "MacScreen.h"

using namespace murvtest;

namespace {

// Both folders come from build-time macros, so the tests read the same artwork and font files the
// project ships instead of copies of their own.
const std::filesystem::path kArtwork = MURV_RESOURCES_DIR;
const std::filesystem::path kFontDir = MURV_FONT_DIR;

// Converts text into the byte vector that TempDir::Write and ReadBytes work with.
std::vector<uint8_t> Text(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Builds the smallest Info.plist the lookup needs: the executable name MURV and the given
// identifier, which MacBundleIdentifier later reads back.
std::string InfoPlist(const std::string& identifier) {
  return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "\t<key>CFBundleExecutable</key>\n\t<string>MURV</string>\n"
         "\t<key>CFBundleIdentifier</key>\n\t<string>" +
         identifier + "</string>\n</dict>\n</plist>\n";
}

// Sets an environment variable (or removes it) for one scope.
class ScopedEnv {
public:
  // The old value is saved before the change, so the destructor can tell a variable that was unset
  // from one that was set to an empty string; passing std::nullopt removes the variable for the
  // scope.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : mName(name) {
    if (const char* old = std::getenv(name)) mOld = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // Restores the saved value, or unsets the variable if it was absent when the object was made.
  ~ScopedEnv() {
    if (mOld)
      setenv(mName, mOld->c_str(), 1);
    else
      unsetenv(mName);
  }

private:
  // Only the pointer is kept, so the name must outlive the object; every caller in this file
  // passes a string literal.
  const char* mName;
  std::optional<std::string> mOld;
};

// Switches the working folder for one scope, because the last fallback of the lookup resolves the
// bare name against the current folder.
class ScopedCwd {
public:
  explicit ScopedCwd(const std::filesystem::path& dir) : mOld(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedCwd() { std::filesystem::current_path(mOld); }

private:
  std::filesystem::path mOld;
};

// A bundle around a stand-in module file, a home folder and a working folder.
class MacLayout : public ::testing::Test {
protected:
  // The module file sits in Contents/MacOS, so the bundle found from it is MURV.aaxplugin, and its
  // Info.plist carries the identifier that Lookup uses by default.
  void SetUp() override {
    module = dir.Write("MURV.aaxplugin/Contents/MacOS/MURV", Text("module"));
    dir.Write("MURV.aaxplugin/Contents/Info.plist", Text(InfoPlist("com.zentrove.murv")));
    std::filesystem::create_directories(dir.Path() / "home");
    std::filesystem::create_directories(dir.Path() / "cwd");
  }
  // Each place writes a different text ("bundle", "music", "cwd"), so Origin can tell from the
  // file contents which place the lookup chose.
  std::filesystem::path InBundle(const std::string& name) {
    return dir.Write("MURV.aaxplugin/Contents/Resources/" + name, Text("bundle"));
  }
  // The shared folder is HOME/Music/<sub path>/Resources, and Lookup sets the sub path to MURV.
  std::filesystem::path InMusic(const std::string& name) {
    return dir.Write("home/Music/MURV/Resources/" + name, Text("music"));
  }
  std::filesystem::path InCwd(const std::string& name) {
    return dir.Write("cwd/" + name, Text("cwd"));
  }
  // A lookup made with any other identifier still points at the same module, but the bundle next
  // to it no longer counts.
  MacResourceLookup Lookup(const std::string& id = "com.zentrove.murv") const {
    return MacResourceLookup{id, "MURV", module.string()};
  }

  TempDir dir;
  std::filesystem::path module;
};

// Where a located file came from, by the text each place holds.
std::string Origin(const ResourceLocation& location) {
  // A location that was not found reads as "none"; otherwise the text written by InBundle, InMusic
  // or InCwd comes back.
  if (!location.Found()) return "none";
  const std::vector<uint8_t> bytes = ReadBytes(location.path);
  return std::string(bytes.begin(), bytes.end());
}

// Files are added from the lowest precedence upward, so each new place must win over the ones
// added before it: none, then cwd, then music, then bundle.
TEST_F(MacLayout, BundleThenSharedFolderThenPath) {
  ScopedEnv home("HOME", (dir.Path() / "home").string());
  ScopedCwd cwd(dir.Path() / "cwd");
  const MacResourceLookup lookup = Lookup();

  EXPECT_EQ(Origin(lookup.Locate("x@2x.png", "png")), "none");
  InCwd("x@2x.png");
  EXPECT_EQ(Origin(lookup.Locate("x@2x.png", "png")), "cwd");
  InMusic("x@2x.png");
  EXPECT_EQ(Origin(lookup.Locate("x@2x.png", "png")), "music");
  const std::filesystem::path inBundle = InBundle("x@2x.png");
  const ResourceLocation found = lookup.Locate("x@2x.png", "png");
  EXPECT_EQ(Origin(found), "bundle");
  EXPECT_EQ(found.path, inBundle.string());
}

// With no file in the shared folder, a wrong or empty identifier drops the bundle and the lookup
// falls through to the working folder.
TEST_F(MacLayout, BundleCountsOnlyWithTheConfiguredIdentifier) {
  ScopedEnv home("HOME", (dir.Path() / "home").string());
  ScopedCwd cwd(dir.Path() / "cwd");
  InBundle("x@2x.png");
  InCwd("x@2x.png");
  EXPECT_EQ(Origin(Lookup("com.other.product").Locate("x@2x.png", "png")), "cwd");
  EXPECT_EQ(Origin(Lookup("").Locate("x@2x.png", "png")), "cwd");
}

TEST_F(MacLayout, TypeReplacesTheExtension) {
  ScopedEnv home("HOME", (dir.Path() / "home").string());
  InBundle("x@2x.png");
  InMusic("y.ttf");
  // The extension equals the type but for case: the bundle file is used.
  EXPECT_EQ(Origin(Lookup().Locate("x@2x.PNG", "png")), "bundle");
  // The extension differs from the type: the bundle is skipped, while the
  // shared folder takes the last path component with the type.
  EXPECT_EQ(Origin(Lookup().Locate("x@2x.jpg", "png")), "none");
  // Here "fonts/y.otf" becomes y.ttf in HOME/Music/MURV/Resources.
  EXPECT_EQ(Origin(Lookup().Locate("fonts/y.otf", "ttf")), "music");
}

// With HOME unset there is no shared folder to build, and the working folder does not hold the
// file, so nothing is found.
TEST_F(MacLayout, WithoutAHomeFolderTheSharedFolderIsSkipped) {
  ScopedEnv home("HOME", std::nullopt);
  ScopedCwd cwd(dir.Path() / "cwd");
  InMusic("x@2x.png");
  EXPECT_EQ(Origin(Lookup().Locate("x@2x.png", "png")), "none");
}

// The last Contents component in the path decides, so a folder named Contents higher up stays
// inside the result; a path without one, or an empty path, gives an empty bundle.
TEST(MacBundle, BundleIsTheParentOfTheNearestContentsFolder) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/a/MURV.aaxplugin/Contents/MacOS/MURV", "/a/MURV.aaxplugin"},
      {"/a/B.bundle/Contents/lib.so", "/a/B.bundle"},
      {"/a/Contents/x/Contents/MacOS/m", "/a/Contents/x"},
      {"/usr/lib/libm.so", ""},
      {"", ""},
  };
  for (const auto& [module, bundle] : cases)
    EXPECT_EQ(MacBundleOfModule(module), bundle) << module;
}

// B shows that whitespace between the key and its string, and around the value, is dropped. C has
// no identifier key and D has no Info.plist at all, and both give an empty string.
TEST(MacBundle, IdentifierIsReadFromTheInfoPlist) {
  TempDir dir;
  dir.Write("A/Contents/Info.plist", Text(InfoPlist("com.zentrove.murv")));
  dir.Write("B/Contents/Info.plist",
            Text("<dict><key>CFBundleIdentifier</key>  <string> org.x.y </string></dict>"));
  dir.Write("C/Contents/Info.plist", Text("<dict><key>CFBundleName</key><string>M</string>"));
  EXPECT_EQ(MacBundleIdentifier((dir.Path() / "A").string()), "com.zentrove.murv");
  EXPECT_EQ(MacBundleIdentifier((dir.Path() / "B").string()), "org.x.y");
  EXPECT_EQ(MacBundleIdentifier((dir.Path() / "C").string()), "");
  EXPECT_EQ(MacBundleIdentifier((dir.Path() / "D").string()), "");
}

// The test code is linked into the test executable, so the file holding it is that executable in
// canonical form.
TEST(MacBundle, ModuleFileIsTheFileHoldingThisCode) {
  const std::string path = MacModuleFilePath();
  EXPECT_EQ(path, std::filesystem::canonical("/proc/self/exe").string());
}

// The Windows module handle is accepted but not kept by this flavour, so reading it back gives
// nullptr.
TEST(IGraphicsMacTest, HandsOverAndAnswersAsTheMacFlavour) {
  TestDelegate delegate;
  std::unique_ptr<IGraphics> g(MakeGraphics(delegate, 240, 657, 60, 1.f));
  g->SetBundleID("com.zentrove.murv");
  g->SetSharedResourcesSubPath("MURV");
  g->SetWinModuleHandle(&delegate);
  EXPECT_STREQ(g->GetBundleID(), "com.zentrove.murv");
  EXPECT_STREQ(g->GetSharedResourcesSubPath(), "MURV");
  EXPECT_EQ(g->GetWinModuleHandle(), nullptr);
  EXPECT_FALSE(g->PlatformSupportsMultiTouch());
  EXPECT_NE(dynamic_cast<IGraphicsMac*>(g.get()), nullptr);
}

// The artwork exists only as @2x files in the shared folder, so the load succeeds only if the
// screen scale of 2 leads the lookup to those names.
TEST(IGraphicsMacTest, ArtworkAndFontFromTheSharedFolderAtTheScreensScale) {
  TempDir dir;
  for (const char* name : {"BG@2x.png", "SKNOB@2x.png"})
    dir.Write(std::string("Music/MURV/Resources/") + name, ReadBytes(kArtwork / name));
  dir.Write("Music/MURV/Resources/Roboto-Regular.ttf", ReadBytes(kFontDir / "Roboto-Regular.ttf"));
  ScopedEnv home("HOME", dir.Path().string());
  // The scale is set before the window opens and reset right after, yet the check below still sees
  // 2, so the UI keeps the scale it read when it opened.
  SetMacMainScreenBackingScaleFactor(2.f);

  TestDelegate delegate;
  IBitmap background;
  bool fontLoaded = false;
  // OpenWindow calls this maker and then the layout function, so the identifier and sub path are
  // set before the loads in the layout run.
  delegate.mMakeGraphicsFunc = [&]() -> IGraphics* {
    IGraphics* g = MakeGraphics(delegate, 240, 657, 60, 1.f);
    g->SetBundleID("com.zentrove.murv");
    g->SetSharedResourcesSubPath("MURV");
    return g;
  };
  delegate.mLayoutFunc = [&](IGraphics* g) {
    background = g->LoadBitmap("BG.png");
    fontLoaded = g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
  };
  RecordingParent parent;
  delegate.OpenWindow(&parent);
  SetMacMainScreenBackingScaleFactor(1.f);

  EXPECT_FLOAT_EQ(delegate.GetUI()->GetScreenScale(), 2.f);
  // uiOpens confirms that OpenWindow created the UI exactly once.
  EXPECT_EQ(delegate.uiOpens, 1);
  ASSERT_TRUE(background.IsValid());
  EXPECT_EQ(background.W(), 240);
  EXPECT_EQ(background.H(), 657);
  EXPECT_TRUE(fontLoaded);
  delegate.CloseWindow();
}

} // namespace
