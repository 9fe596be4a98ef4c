// What the two deliverables carry besides their code.

#include <gtest/gtest.h>

#include <filesystem>

#include "E2ESupport.h"
#include "host/BundleInfo.h"
#include "plugin/config.h"

namespace fs = std::filesystem;

namespace {

// The five assets as the build takes them: the committed pictures and the
// font copied from its package.
std::vector<std::pair<std::string, fs::path>> Assets() {
  // The two macros locate the source tree and the font file, so each deliverable is compared
  // against the files the build started from rather than against its own copies.
  const fs::path resources = fs::path(MURV_SOURCE_DIR) / "resources";
  return {{"BG@2x.png", resources / "BG@2x.png"},
          {"SKNOB@2x.png", resources / "SKNOB@2x.png"},
          {"BKNOB@2x.png", resources / "BKNOB@2x.png"},
          {"BUTTON@2x.png", resources / "BUTTON@2x.png"},
          {"Roboto-Regular.ttf", fs::path(MURV_FONT_FILE)}};
}

} // namespace

TEST(DeliverableLayout, TheMacBundleNamesItselfAndHoldsTheAssets) {
  const fs::path contents = fs::path(murve2e::MacDeliverable()) / "Contents";
  const std::string plist = murve2e::ReadFile(contents / "Info.plist");
  EXPECT_EQ(murvhost::PlistStringValue(plist, "CFBundleIdentifier"), murvconfig::kBundleID);
  EXPECT_EQ(murvhost::PlistStringValue(plist, "CFBundleExecutable"), "MURV");
  EXPECT_TRUE(fs::is_regular_file(contents / "MacOS" / "MURV"));

  // Counts entries of every kind, hidden ones included, so any extra file in Resources makes the
  // count differ from five.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(contents / "Resources")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 5u);
  for (const auto& [name, source] : Assets()) {
    SCOPED_TRACE(name);
    const std::string expected = murve2e::ReadFile(source);
    // An empty source would match an empty copy, so an unreadable source stops the test here
    // instead of passing.
    ASSERT_FALSE(expected.empty());
    // EXPECT_TRUE rather than EXPECT_EQ keeps a mismatch from printing both pictures' bytes into
    // the log.
    EXPECT_TRUE(murve2e::ReadFile(contents / "Resources" / name) == expected);
  }
}

TEST(DeliverableLayout, TheWinModuleCarriesEachAssetWhole) {
  const std::string module = murve2e::ReadFile(murve2e::WinDeliverable());
  ASSERT_FALSE(module.empty());
  for (const auto& [name, source] : Assets()) {
    SCOPED_TRACE(name);
    const std::string expected = murve2e::ReadFile(source);
    ASSERT_FALSE(expected.empty());
    // The asset must appear whole and in one piece somewhere in the module; an empty expected
    // string would be found at offset 0, hence the assertion above.
    EXPECT_NE(module.find(expected), std::string::npos);
  }
  // The mac module finds its assets in the bundle and carries none.
  const std::string macModule =
      murve2e::ReadFile(fs::path(murve2e::MacDeliverable()) / "Contents/MacOS/MURV");
  // Only the first asset, the background picture, is checked for absence.
  EXPECT_EQ(macModule.find(murve2e::ReadFile(Assets()[0].second)), std::string::npos);
}
