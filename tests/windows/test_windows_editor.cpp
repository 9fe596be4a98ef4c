// The editor drawn by the Windows DLL under Wine, with its artwork and font
// from the DLL's own resources, against the Linux win flavour's picture of the
// same moment: the same Cairo and pixman sources on both sides, so the same
// pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "WineSupport.h"
#include "tests/resources/png_file.h"

using namespace murvwin;

namespace {

struct Scene {
  const char* name;
  float scale;
  std::vector<std::string> gestures;
};

class WindowsEditor : public ::testing::TestWithParam<Scene> {};

TEST_P(WindowsEditor, TheDllDrawsTheSamePixelsAsTheLinuxWinFlavour) {
  const Scene& scene = GetParam();
  const std::filesystem::path folder = FreshFolder(std::string("editor-") + scene.name);
  murvtest::RgbaImage pictures[2];
  for (int side = 0; side < 2; ++side) {
    const std::filesystem::path out = folder / (side ? "linux.png" : "windows.png");
    std::vector<std::string> args = {"editor", out.string(), "--plugin",
                                     side ? WinDeliverable() : WindowsDll()};
    args.insert(args.end(), scene.gestures.begin(), scene.gestures.end());
    const ProgramResult run = side ? RunLinuxHost(args) : RunWindowsHost(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    pictures[side] = murvtest::LoadRgba(out.string());
  }
  const murvtest::RgbaImage& windows = pictures[0];
  const murvtest::RgbaImage& linux = pictures[1];
  EXPECT_EQ(windows.width, std::lround(240 * scene.scale));
  EXPECT_EQ(windows.height, std::lround(657 * scene.scale));
  ASSERT_EQ(windows.width, linux.width);
  ASSERT_EQ(windows.height, linux.height);
  ASSERT_FALSE(windows.pixels.empty());

  // The value bubble above the "Amount" knob: light, as it is fully shown.
  const size_t bubble = (static_cast<size_t>(45 * scene.scale) * windows.width +
                         static_cast<size_t>(140 * scene.scale)) *
                        4;
  EXPECT_GT(windows.pixels[bubble], 150);

  size_t differing = 0;
  int largest = 0;
  for (size_t i = 0; i < windows.pixels.size(); ++i) {
    const int difference = std::abs(windows.pixels[i] - linux.pixels[i]);
    if (difference) ++differing;
    largest = std::max(largest, difference);
  }
  EXPECT_EQ(differing, 0u) << "largest difference " << largest;
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, WindowsEditor,
    ::testing::Values(Scene{"scale1", 1.f, {"--drag", "Amount:200", "--at", "300"}},
                      Scene{"scale15",
                            1.5f,
                            {"--scale", "1.5", "--wheel", "Mix:-7", "--click", "Bypass", "--drag",
                             "Amount:200", "--at", "300"}}),
    [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

} // namespace
