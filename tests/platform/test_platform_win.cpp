// The win flavour: the DLL entry point, the module's named resources and
// their lookup, the digitizer and display answers, and its drawing context.

#include <gtest/gtest.h>

#include "../igraphics/TestSupport.h"
#include "IGraphicsWin.h"
#include "WinModule.h"
#include "WinResourceLookup.h"
#include "WinResources.h"

using namespace murvtest;

namespace {

// The same build-time folders as the mac tests, used to compare embedded bytes against the files
// on disk.
const std::filesystem::path kArtwork = MURV_RESOURCES_DIR;
const std::filesystem::path kFontDir = MURV_FONT_DIR;

// The last call hands back the real module handle, so gHINSTANCE points at this module again for
// the tests that read it later.
TEST(DllMainStandIn, StoresTheHandleOnEveryCallAndReportsSuccess) {
  // The system called it when the module was loaded.
  EXPECT_EQ(gHINSTANCE, WinThisModule());
  int a = 0;
  int b = 0;
  const struct {
    HINSTANCE handle;
    DWORD reason;
  } calls[] = {{reinterpret_cast<HINSTANCE>(&a), DLL_THREAD_ATTACH},
               {reinterpret_cast<HINSTANCE>(&b), DLL_THREAD_DETACH},
               {reinterpret_cast<HINSTANCE>(&a), DLL_PROCESS_DETACH},
               {WinThisModule(), DLL_PROCESS_ATTACH}};
  for (const auto& call : calls) {
    EXPECT_EQ(DllMain(call.handle, call.reason, nullptr), TRUE);
    EXPECT_EQ(gHINSTANCE, call.handle);
  }
}

// Appends each name to the vector passed through param; returning TRUE lets the enumeration go on.
BOOL CALLBACK CollectNames(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
  reinterpret_cast<std::vector<std::string>*>(param)->push_back(name);
  return TRUE;
}

// Returns the names in the order the enumeration reports them, which the test below compares
// against script order.
std::vector<std::string> NamesOf(HMODULE module, LPCSTR type) {
  std::vector<std::string> names;
  EnumResourceNamesA(module, type, CollectNames, reinterpret_cast<LONG_PTR>(&names));
  return names;
}

// Names are stored upper-cased and with their quotes. Asking for "ttf" still finds the font that
// FindResourceA finds under "TTF", so the type match ignores case.
TEST(ModuleResources, TheModuleCarriesTheFiveAssetsOfTheScript) {
  const HMODULE module = WinThisModule();
  EXPECT_EQ(NamesOf(module, "PNG"),
            (std::vector<std::string>{"\"BG@2X.PNG\"", "\"SKNOB@2X.PNG\"", "\"BKNOB@2X.PNG\"",
                                      "\"BUTTON@2X.PNG\""}));
  EXPECT_EQ(NamesOf(module, "ttf"), (std::vector<std::string>{"\"ROBOTO-REGULAR.TTF\""}));
  EXPECT_TRUE(NamesOf(module, "GIF").empty());

  const std::pair<const char*, std::filesystem::path> assets[] = {
      {"\"BG@2X.PNG\"", kArtwork / "BG@2x.png"},
      {"\"BUTTON@2X.PNG\"", kArtwork / "BUTTON@2x.png"},
      {"\"ROBOTO-REGULAR.TTF\"", kFontDir / "Roboto-Regular.ttf"},
  };
  for (const auto& [name, file] : assets) {
    // The type comes from the name's suffix: TTF for the font and PNG for the rest.
    const char* type = std::string(name).find(".TTF") != std::string::npos ? "TTF" : "PNG";
    HRSRC resource = FindResourceA(module, name, type);
    ASSERT_NE(resource, nullptr) << name;
    const std::vector<uint8_t> expected = ReadBytes(file);
    // The sizes are checked first, so std::equal never reads past the end of the resource.
    ASSERT_EQ(SizeofResource(module, resource), expected.size()) << name;
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), data)) << name;
  }
}

TEST(ModuleResources, LookupIgnoresCaseAndTheQuotes) {
  const ResourceLocation bg = WinLocateResource(WinThisModule(), "bg@2x.png", "png");
  ASSERT_EQ(bg.kind, ResourceLocation::EKind::Memory);
  EXPECT_EQ(bg.size, ReadBytes(kArtwork / "BG@2x.png").size());
  EXPECT_TRUE(WinLocateResource(WinThisModule(), "Roboto-Regular.ttf", "ttf").Found());
  EXPECT_FALSE(WinLocateResource(WinThisModule(), "BG@2X", "png").Found());
  EXPECT_FALSE(WinLocateResource(WinThisModule(), "\"BG@2X.PNG\"", "png").Found());
}

// A module of its own: a resource too small to be used, an integer-free
// table, and a type written in lower case.
const uint8_t kSeven[7] = {1, 2, 3, 4, 5, 6, 7};
// With kSeven, these entries make a module with a 7-byte resource, an entry whose name has no
// quotes, and a type written in lower case.
const uint8_t kEight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
const WinResourceEntry kFixtureEntries[] = {
    {"PNG", "\"TINY.PNG\"", 2057, kSeven, 7},
    {"PNG", "\"EIGHT.PNG\"", 2057, kEight, 8},
    {"png", "\"LOWER.PNG\"", 2057, kEight, 8},
    {"PNG", "X", 2057, kEight, 8},
};
// A descriptor that starts with kMagic; WinModuleHandleOf turns it into a handle that the resource
// functions accept.
WinModuleDescriptor gFixture{WinModuleDescriptor::kMagic, kFixtureEntries, 4};

TEST(ModuleResources, SmallResourcesStrayHandlesAndIntegerNames) {
  const HMODULE fixture = WinModuleHandleOf(&gFixture);
  TempDir dir;
  dir.Write("tiny.png", MakePNG(2, 2));
  dir.Write("free.png", MakePNG(2, 2));
  const std::string tinyPath = (dir.Path() / "tiny.png").string();
  const std::string freePath = (dir.Path() / "free.png").string();

  EXPECT_FALSE(WinLocateResource(fixture, "tiny.png", "png").Found()); // fewer than 8 bytes
  const ResourceLocation eight = WinLocateResource(fixture, "Eight.Png", "png");
  ASSERT_EQ(eight.kind, ResourceLocation::EKind::Memory);
  // The location points at the table's own array, not at a copy.
  EXPECT_EQ(eight.data, kEight);
  // The entry's type is "png" and the query asks for "PNG", so the type match ignores case in both
  // directions.
  EXPECT_TRUE(WinLocateResource(fixture, "lower.png", "PNG").Found());
  EXPECT_FALSE(WinLocateResource(fixture, "", "png").Found()); // "X" has no quotes to drop

  // Not in the module: the name as a path.
  EXPECT_EQ(WinLocateResource(fixture, freePath.c_str(), "png").path, freePath);
  // A handle that is not a module, and a null handle, both fall back to treating the name as a
  // path; a missing path is not found.
  int stray = 0;
  EXPECT_EQ(WinLocateResource(reinterpret_cast<HMODULE>(&stray), tinyPath.c_str(), "png").path,
            tinyPath);
  EXPECT_EQ(WinLocateResource(nullptr, tinyPath.c_str(), "png").path, tinyPath);
  EXPECT_FALSE(WinLocateResource(nullptr, "no/such/file.png", "png").Found());

  // The fixture table has no integer names, so looking up the integer id 1 finds nothing.
  EXPECT_EQ(FindResourceA(fixture, reinterpret_cast<LPCSTR>(uintptr_t{1}), "PNG"), nullptr);
  // A resource handle from the fixture, used with a different module, reports size 0.
  EXPECT_EQ(SizeofResource(WinThisModule(), FindResourceA(fixture, "\"EIGHT.PNG\"", "PNG")), 0u);
}

// Only the module handle is set, so the bundle identifier and shared sub path stay empty.
TEST(IGraphicsWinTest, FindsTheArtworkAndFontThroughTheModuleHandle) {
  TestDelegate delegate;
  IBitmap bg;
  IBitmap knob;
  bool fontLoaded = false;
  delegate.mMakeGraphicsFunc = [&]() -> IGraphics* {
    IGraphics* g = MakeGraphics(delegate, 240, 657, 60, 1.f);
    g->SetWinModuleHandle(gHINSTANCE);
    return g;
  };
  delegate.mLayoutFunc = [&](IGraphics* g) {
    bg = g->LoadBitmap("bg.png", 1, false, 2);
    knob = g->LoadBitmap("SKNOB.png", 51);
    fontLoaded = g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
  };
  delegate.OpenWindow(nullptr);
  IGraphics* g = delegate.GetUI();
  EXPECT_EQ(g->GetWinModuleHandle(), static_cast<void*>(WinThisModule()));
  EXPECT_STREQ(g->GetBundleID(), "");
  EXPECT_STREQ(g->GetSharedResourcesSubPath(), "");
  ASSERT_TRUE(bg.IsValid());
  EXPECT_EQ(bg.W(), 240);
  EXPECT_EQ(bg.H(), 657);
  // SKNOB is loaded without a target scale, yet the bitmap still reports scale 2.
  EXPECT_EQ(knob.GetScale(), 2);
  EXPECT_EQ(knob.FH(), 100);
  EXPECT_TRUE(fontLoaded);
}

class Digitizer : public ::testing::Test {
protected:
  // The digitizer metric and DPI are reset to their defaults, so a failed case cannot leak into
  // later tests.
  void TearDown() override {
    SetSystemMetric(SM_DIGITIZER, 0);
    SetSystemDpi(USER_DEFAULT_SCREEN_DPI);
  }
};

// Only NID_MULTI_INPUT decides the answer; NID_READY and the integrated or external touch bits do
// not.
TEST_F(Digitizer, MultiTouchFollowsTheMultiInputBit) {
  TestDelegate delegate;
  std::unique_ptr<IGraphics> g(MakeGraphics(delegate, 240, 657, 60, 1.f));
  const std::pair<int, bool> cases[] = {
      {0, false},
      {NID_READY | NID_INTEGRATED_TOUCH, false},
      {NID_MULTI_INPUT, true},
      {NID_READY | NID_MULTI_INPUT | NID_EXTERNAL_TOUCH, true},
  };
  for (const auto& [bits, multiTouch] : cases) {
    SetSystemMetric(SM_DIGITIZER, bits);
    EXPECT_EQ(g->PlatformSupportsMultiTouch(), multiTouch) << bits;
  }
}

// Touch registration follows EnableMultiTouch in the layout, so it happens only when the digitizer
// reports multi-input. 192 DPI over the default 96 gives a screen scale of 2.
TEST_F(Digitizer, TouchRegistrationAfterLayoutWhenEnabledAndReported) {
  for (int bits : {NID_READY | NID_MULTI_INPUT, NID_READY}) {
    SetSystemMetric(SM_DIGITIZER, bits);
    SetSystemDpi(192);
    TestDelegate delegate;
    delegate.mMakeGraphicsFunc = [&]() { return MakeGraphics(delegate, 240, 657, 60, 1.f); };
    delegate.mLayoutFunc = [](IGraphics* g) {
      g->EnableMultiTouch(g->PlatformSupportsMultiTouch());
    };
    delegate.OpenWindow(nullptr);
    auto* g = dynamic_cast<IGraphicsWin*>(delegate.GetUI());
    ASSERT_NE(g, nullptr);
    // The window handle is kept so the check after CloseWindow can confirm that touch registration
    // ends with the window.
    const HWND hwnd = reinterpret_cast<HWND>(g->GetView());
    const bool expected = (bits & NID_MULTI_INPUT) != 0;
    EXPECT_EQ(g->MultiTouchEnabled(), expected);
    EXPECT_EQ(g->TouchRegistered(), expected);
    EXPECT_EQ(IsTouchWindow(hwnd, nullptr) != FALSE, expected);
    EXPECT_FLOAT_EQ(g->GetScreenScale(), 2.f);
    delegate.CloseWindow();
    EXPECT_EQ(IsTouchWindow(hwnd, nullptr), FALSE);
  }
}

} // namespace
