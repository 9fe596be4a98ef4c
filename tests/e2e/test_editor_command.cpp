// murv-host editor run as a separate program on both deliverables: the
// picture's size at each scale, what it shows after gestures, the gestures'
// order, and bad input.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "E2ESupport.h"
#include "tests/resources/png_file.h"

using namespace murve2e;

namespace {

// A decoded PNG, read in layout units at the picture's scale.
struct Picture {
  int width = 0;
  int height = 0;
  float scale = 1.f;
  std::vector<uint8_t> rgba;

  const uint8_t* At(float x, float y) const {
    const int px = static_cast<int>(std::floor(x * scale));
    const int py = static_cast<int>(std::floor(y * scale));
    return &rgba[(static_cast<size_t>(py) * width + px) * 4];
  }
  // Light grey to white: the pointer bar, the bubble.
  bool Light(float x, float y) const {
    const uint8_t* p = At(x, y);
    return p[0] > 150 && p[1] > 150 && p[2] > 150;
  }
  bool Dark(float x, float y) const {
    const uint8_t* p = At(x, y);
    return p[0] < 70 && p[1] < 70 && p[2] < 70;
  }
};

Picture ReadPicture(const std::filesystem::path& file, float scale) {
  murvtest::RgbaImage image = murvtest::LoadRgba(file.string());
  return {image.width, image.height, scale, std::move(image.pixels)};
}

// Points on the "Amount" knob (middle 165, 119), 25 units from its middle:
// straight up, and 150 degrees anticlockwise from the top (its pointer at 0).
constexpr float kUpX = 165.f, kUpY = 94.f;
constexpr float kZeroX = 152.5f, kZeroY = 140.6f;

class EditorCommand : public ::testing::TestWithParam<const char*> {
protected:
  std::string Deliverable() const {
    return std::string(GetParam()) == "mac" ? MacDeliverable() : WinDeliverable();
  }

  // Runs murv-host editor into a fresh file; fails the test unless it works.
  Picture Run(std::vector<std::string> args, float scale = 1.f) {
    const std::filesystem::path out = folder / "editor.png";
    std::filesystem::remove(out);
    args.insert(args.begin(), {"editor", out.string(), "--plugin", Deliverable()});
    const ProgramResult result = RunHost(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    return ReadPicture(out, scale);
  }

  std::filesystem::path folder = FreshFolder(std::string("editor-") + GetParam());
};

TEST_P(EditorCommand, TheEditorAtScaleOne) {
  const Picture picture = Run({});
  ASSERT_EQ(picture.width, 240);
  ASSERT_EQ(picture.height, 657);
  const uint8_t* panel = picture.At(15.f, 400.f);
  EXPECT_NEAR(panel[0], 47, 12);
  EXPECT_NEAR(panel[1], 61, 12);
  EXPECT_NEAR(panel[2], 74, 12);
  EXPECT_EQ(panel[3], 255);
  // "Amount" 0: the pointer toward the lower left.
  EXPECT_TRUE(picture.Light(kZeroX, kZeroY));
  EXPECT_TRUE(picture.Dark(kUpX, kUpY));
  // "Bypass" 1: the lamp lit.
  EXPECT_GT(picture.At(63.f, 335.f)[0], 150);
  EXPECT_LT(picture.At(63.f, 335.f)[1], 60);
}

TEST_P(EditorCommand, DraggedToFiveAtOneAndAHalfWithTheBubbleShowing) {
  const Picture picture =
      Run({"--scale", "1.5", "--drag", "Amount:200", "--click", "Bypass", "--at", "300"}, 1.5f);
  ASSERT_EQ(picture.width, 360);
  ASSERT_EQ(picture.height, 986);
  EXPECT_TRUE(picture.Light(kUpX, kUpY + 5.f)); // the pointer straight up
  EXPECT_TRUE(picture.Dark(kZeroX, kZeroY));
  // The bubble's white body (135, 39, 195, 59), beside its text.
  for (const auto& [x, y] : {std::pair{140.f, 45.f}, {190.f, 55.f}}) {
    const uint8_t* p = picture.At(x, y);
    EXPECT_GT(p[0], 230);
    EXPECT_GT(p[1], 230);
    EXPECT_GT(p[2], 230);
  }
  EXPECT_LT(picture.At(63.f, 335.f)[0], 100); // the lamp out
  const uint8_t* panel = picture.At(15.f, 400.f);
  EXPECT_NEAR(panel[2], 74, 12);
}

TEST_P(EditorCommand, EveryEdgePixelIsTheOpaqueOutlineAtEveryScale) {
  // The view is the layout size times the scale, rounded: 120 x 329 at 0.5
  // (328.5 rounded up), 329 x 900 at 1.37 (328.8, 900.09), 360 x 986 at 1.5.
  // Edge pixels are the near-black outline (9, 11, 14): every channel below
  // `darkest`, which allows for the panel mixed in where a pixel spans more
  // than the outline's unit (two units at 0.5).
  const struct {
    const char* scale;
    int width, height;
    int darkest;
  } cases[] = {{"0.5", 120, 329, 60},
               {"1", 240, 657, 16},
               {"1.37", 329, 900, 32},
               {"1.5", 360, 986, 32},
               {"2", 480, 1314, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    const Picture picture = Run({"--scale", c.scale});
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    // Opaque, and the panel's outline, along all four edges.
    auto edge = [&](int x, int y) {
      const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
      return ::testing::AssertionResult(p[3] == 255 && p[0] < c.darkest && p[1] < c.darkest &&
                                        p[2] < c.darkest)
             << "pixel (" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << ","
             << int(p[2]) << " alpha " << int(p[3]);
    };
    for (int x = 0; x < picture.width; ++x) {
      ASSERT_TRUE(edge(x, picture.height - 1));
      ASSERT_TRUE(edge(x, 0));
    }
    for (int y = 0; y < picture.height; ++y) {
      ASSERT_TRUE(edge(picture.width - 1, y));
      ASSERT_TRUE(edge(0, y));
    }
  }
}

TEST_P(EditorCommand, TheBubbleFadesInAndOut) {
  EXPECT_FALSE(Run({"--drag", "Amount:200"}).Light(140.f, 45.f)); // at the gesture: not yet
  EXPECT_TRUE(Run({"--drag", "Amount:200", "--at", "250"}).Light(140.f, 45.f));
  EXPECT_FALSE(Run({"--drag", "Amount:200", "--at", "1500"}).Light(140.f, 45.f));
  EXPECT_TRUE(Run({"--wheel", "Amount:1", "--at", "1300"}).Light(140.f, 45.f));
}

TEST_P(EditorCommand, GesturesRunInTheOrderGiven) {
  // To the top, then half way down by the wheel: straight up.
  const Picture first = Run({"--drag", "Amount:1000", "--wheel", "Amount:-50"});
  EXPECT_TRUE(first.Light(kUpX, kUpY + 5.f));
  // The wheel first (nothing below 0), then to the top: lower right.
  const Picture second = Run({"--wheel", "Amount:-50", "--drag", "Amount:1000"});
  EXPECT_TRUE(second.Dark(kUpX, kUpY + 5.f));
  EXPECT_TRUE(second.Light(165.f + 12.5f, kZeroY));
  // A fine drag moves a tenth as far: 400 units fine is a quarter turn of the
  // range, like 100 coarse.
  const Picture fine = Run({"--drag", "Amount:2000:fine"});
  const Picture coarse = Run({"--drag", "Amount:200"});
  EXPECT_EQ(fine.rgba.size(), coarse.rgba.size());
  EXPECT_TRUE(fine.Light(kUpX, kUpY + 5.f));
}

TEST_P(EditorCommand, SettingsMoveTheKnobsLikeHostChanges) {
  const Picture picture = Run({"--set", "Amount=5", "--at", "300"});
  EXPECT_TRUE(picture.Light(kUpX, kUpY + 5.f));
  EXPECT_FALSE(picture.Light(140.f, 45.f)); // no bubble for a host change
}

INSTANTIATE_TEST_SUITE_P(Flavours, EditorCommand, ::testing::Values("mac", "win"),
                         [](const auto& info) { return std::string(info.param); });

TEST(EditorCommandInput, BadInputGetsOneLineAndLeavesNoFile) {
  const std::filesystem::path folder = FreshFolder("editor-bad");
  const std::string out = (folder / "editor.png").string();
  struct Case {
    std::vector<std::string> args;
    const char* says; // part of the message
  };
  const Case cases[] = {
      {{"--set", "Gain=1"}, "no parameter \"Gain\""},
      {{"--set", "Amount=11"}, "outside the range"},
      {{"--scale", "3"}, "--scale must be"},
      {{"--scale", "0.25"}, "--scale must be"},
      {{"--drag", "Amount"}, "expected NAME:DY"},
      {{"--drag", "Amount:up"}, "is not a number"},
      {{"--drag", "Amount:5:coarse"}, "\"fine\""},
      {{"--drag", ":5"}, "name is missing"},
      {{"--drag", "Gain:5"}, "no parameter \"Gain\""},
      {{"--wheel", "Mix"}, "expected NAME:STEPS"},
      {{"--wheel", "Mix:1e999"}, "is not a number"},
      {{"--click", "Master Bypass"}, "no control for \"Master Bypass\""},
      {{"--at", "-5"}, "--at must be"},
      {{"--plugin", "/nonexistent/MURV.aaxplugin"}, "/nonexistent/MURV.aaxplugin"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"editor", out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramResult result = RunHost(args);
    SCOPED_TRACE(c.args.back());
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.err.rfind("murv-host: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  // Not a PNG name, or a folder that is not there: nothing is written.
  for (const std::string& target :
       {(folder / "editor.jpg").string(), (folder / "missing" / "editor.png").string()}) {
    const ProgramResult result = RunHost({"editor", target});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_FALSE(std::filesystem::exists(target));
  }
  // A failure keeps an earlier picture as it was, and leaves no temporary file.
  WriteFile(out, "earlier");
  EXPECT_NE(RunHost({"editor", out, "--drag", "Gain:5"}).exitCode, 0);
  EXPECT_EQ(ReadFile(out), "earlier");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
  std::filesystem::remove_all(folder);
}

// Gestures of any size end in bounded time and memory, each with the knob
// where the gesture leaves it: absurd ones at an end, tiny ones where it was.
TEST(EditorCommandInput, AnyGestureEndsSoonInLittleMemory) {
  const std::filesystem::path folder = FreshFolder("editor-bounds");
  const std::string out = (folder / "editor.png").string();
  const HostLimits limits{60, Sanitized() ? 0ul : 2048ul};
  const ProgramResult plain = RunHostBounded({"editor", out}, limits);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  enum class Pointer { Zero, Ten };
  struct Case {
    std::vector<std::string> gesture;
    Pointer amount;
  };
  const Case cases[] = {
      {{"--drag", "Amount:1e9"}, Pointer::Ten},
      {{"--drag", "Amount:-1e300"}, Pointer::Zero},
      {{"--drag", "Amount:1e300:fine"}, Pointer::Ten},
      {{"--wheel", "Amount:1e300"}, Pointer::Ten},
      {{"--wheel", "Amount:1e9", "--wheel", "Amount:-1e9"}, Pointer::Zero},
      {{"--drag", "Volume:1e9", "--drag", "Mix:-1e9", "--drag", "Area:1e9:fine"}, Pointer::Zero},
      {{"--drag", "Amount:1e-320", "--wheel", "Amount:-1e-320"}, Pointer::Zero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gesture[1]);
    std::vector<std::string> args = {"editor", out};
    args.insert(args.end(), c.gesture.begin(), c.gesture.end());
    const ProgramResult run = RunHostBounded(args, limits);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // What the gesture adds to the editor's own memory stays small.
    EXPECT_LT(run.peakKilobytes, plain.peakKilobytes + 32 * 1024);
    if (!Sanitized()) {
      EXPECT_LT(run.peakKilobytes, 100 * 1024);
    }
    const Picture picture = ReadPicture(out, 1.f);
    ASSERT_EQ(picture.width, 240);
    if (c.amount == Pointer::Zero) {
      EXPECT_TRUE(picture.Light(kZeroX, kZeroY));
    } else {
      EXPECT_TRUE(picture.Dark(kZeroX, kZeroY));
      EXPECT_TRUE(picture.Light(165.f + 12.5f, kZeroY)); // lower right: 10
    }
  }
  std::filesystem::remove_all(folder);
}

// A bundle missing a picture and the font, and holding a damaged picture:
// the editor leaves out what it cannot draw, and each name is told on stderr.
TEST(EditorCommandInput, MissingOrDamagedArtworkIsNamed) {
  const std::filesystem::path folder = FreshFolder("editor-artwork");
  const std::filesystem::path bundle = folder / "MURV.aaxplugin";
  std::filesystem::copy(MacDeliverable(), bundle, std::filesystem::copy_options::recursive);
  const std::filesystem::path resources = bundle / "Contents" / "Resources";
  std::filesystem::remove(resources / "BKNOB@2x.png");
  std::filesystem::remove(resources / "Roboto-Regular.ttf");
  WriteFile(resources / "SKNOB@2x.png", "not a picture");
  // The shared resources folder of an empty home holds nothing either.
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  setenv("HOME", folder.c_str(), 1);
  const std::string out = (folder / "editor.png").string();
  const ProgramResult run =
      RunHostBounded({"editor", out, "--plugin", bundle.string(), "--drag", "Amount:200"}, {60, 0});
  if (home)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const char* line :
       {"MURV: cannot find picture \"BKNOB.png\"\n", "MURV: cannot decode picture \"SKNOB.png\"\n",
        "MURV: cannot find font \"Roboto-Regular.ttf\"\n"})
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
  // The background and the switch are there; the knobs are not.
  const Picture picture = ReadPicture(out, 1.f);
  ASSERT_EQ(picture.width, 240);
  EXPECT_NEAR(picture.At(15.f, 400.f)[2], 74, 12);
  EXPECT_GT(picture.At(63.f, 335.f)[0], 150); // the lamp lit
  std::filesystem::remove_all(folder);
}

} // namespace
