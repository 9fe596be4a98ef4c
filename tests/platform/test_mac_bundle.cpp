// The mac lookup from inside a module that lies in a bundle laid out by the
// build, with the identifier taken from the configuration.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using ProbeLoad = int (*)(const char*, int*, int*, int*);

class MacBundle : public ::testing::Test {
protected:
  void SetUp() override {
    // An empty home folder: the shared folder holds nothing.
    home = std::filesystem::temp_directory_path() / "murv-bundle-home";
    std::filesystem::create_directories(home);
    oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    module = dlopen(MURV_PROBE_BUNDLE "/Contents/MacOS/MURV", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    load = reinterpret_cast<ProbeLoad>(dlsym(module, "MurvProbeLoad"));
    ASSERT_NE(load, nullptr);
  }
  void TearDown() override {
    if (module) dlclose(module);
    setenv("HOME", oldHome.c_str(), 1);
    std::filesystem::remove_all(home);
  }

  std::filesystem::path home;
  std::string oldHome;
  void* module = nullptr;
  ProbeLoad load = nullptr;
};

TEST_F(MacBundle, TheBundleWithTheConfiguredIdentifierHoldsTheArtworkAndFont) {
  int w = 0, h = 0, font = 0;
  EXPECT_EQ(load(MURV_BUNDLE_ID, &w, &h, &font), 1);
  EXPECT_EQ(w, 240);
  EXPECT_EQ(h, 657);
  EXPECT_EQ(font, 1);
}

TEST_F(MacBundle, AnotherIdentifierFindsNothing) {
  int w = -1, h = -1, font = -1;
  EXPECT_EQ(load("com.example.other", &w, &h, &font), 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(font, 0);
}

} // namespace
