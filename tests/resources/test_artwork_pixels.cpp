// What the pictures show, measured from their pixels: the panel and its knob
// wells, each knob frame's pointer angle, and the two lamp colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "tests/resources/png_file.h"

namespace murvtest {
namespace {

bool Near(const Rgba& p, int r, int g, int b, int tolerance) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
         std::abs(p.b - b) <= tolerance;
}

int Brightness(const Rgba& p) {
  return p.r + p.g + p.b;
}

// ---- background -------------------------------------------------------------

class Background : public testing::Test {
protected:
  static void SetUpTestSuite() { bg = new RgbaImage(LoadRgba(ResourcePath("BG@2x.png"))); }
  static void TearDownTestSuite() {
    delete bg;
    bg = nullptr;
  }
  static RgbaImage* bg;
};
RgbaImage* Background::bg = nullptr;

TEST_F(Background, IsOpaqueEverywhere) {
  int seeThrough = 0;
  for (int y = 0; y < bg->height; ++y)
    for (int x = 0; x < bg->width; ++x)
      seeThrough += bg->At(x, y).a != 255;
  EXPECT_EQ(seeThrough, 0);
}

TEST_F(Background, PanelIsDarkSlateBlueAwayFromTheControls) {
  // Layout units (scale 1): right of the "Area" knob, and between the switch and the
  // "Volume" knob's rays; nothing is printed there.
  const struct { int x, y; } kBare[] = {{220, 250}, {20, 400}};
  for (const auto& at : kBare) {
    const Rgba p = bg->At(at.x * 2, at.y * 2);
    EXPECT_TRUE(Near(p, 47, 61, 74, 6))
        << "at " << at.x << "," << at.y << ": " << p.r << "," << p.g << "," << p.b;
  }
}

TEST_F(Background, ShadowsLieUnderEveryKnobAndTheSwitch) {
  // Control rectangles in layout units; the guide lines and rays run downward and
  // outward from the centres, so look a quarter radius above each centre.
  const struct {
    const char* control;
    float l, t, r, b;
  } kControls[] = {{"Amount", 115, 69, 215, 169},
                   {"Area", 25, 177, 125, 277},
                   {"Mix", 115, 283, 215, 383},
                   {"Volume", 43, 428, 197, 582},
                   {"Bypass", 40, 312, 86, 358}};
  const int panel = Brightness(bg->At(440, 500));
  for (const auto& c : kControls) {
    const float cx = (c.l + c.r) / 2.0f, cy = (c.t + c.b) / 2.0f;
    const float above = (c.b - c.t) / 8.0f;
    const Rgba p = bg->At(int(cx * 2), int((cy - above) * 2));
    EXPECT_LT(Brightness(p), panel / 2) << c.control;
    // The shadow stays local: beside the control, towards the nearer side of the
    // panel, the panel shows again.
    const float side = cx > 120.0f ? 1.0f : -1.0f;
    const float beside = cx + side * 0.65f * (c.r - c.l);
    EXPECT_GT(Brightness(bg->At(int(beside * 2), int(cy * 2))), panel * 9 / 10) << c.control;
  }
}

TEST_F(Background, ProductNameIsPrintedInRedAtTheUpperLeft) {
  int red = 0, redElsewhere = 0;
  for (int y = 0; y < bg->height; ++y)
    for (int x = 0; x < bg->width; ++x) {
      const bool isRed = Near(bg->At(x, y), 200, 30, 35, 12);
      const bool upperLeft = x < 230 && y < 180; // left of "Amount", above "Area"
      (upperLeft ? red : redElsewhere) += isRed;
    }
  EXPECT_GT(red, 1000);
  EXPECT_EQ(redElsewhere, 0);
}

// ---- knob strips ------------------------------------------------------------

struct KnobStrip {
  const char* file;
  int frame; // pixels
};

class KnobFrames : public testing::TestWithParam<KnobStrip> {};

// Pointer direction of one frame, degrees clockwise from straight up, from the centroid of
// its off-white pixels; also counts them and those that kept the pointer colour closely.
struct PointerReading {
  double angle = 0;
  int pixels = 0;
  int exact = 0;
};

PointerReading ReadPointer(const RgbaImage& strip, int frame, int k) {
  PointerReading reading;
  double sx = 0, sy = 0;
  const double c = frame / 2.0;
  for (int y = 0; y < frame; ++y)
    for (int x = 0; x < frame; ++x) {
      const Rgba p = strip.At(x, k * frame + y);
      if (p.a < 250 || !Near(p, 199, 192, 181, 30)) continue;
      ++reading.pixels;
      reading.exact += Near(p, 199, 192, 181, 4);
      sx += x + 0.5 - c;
      sy += y + 0.5 - c;
    }
  reading.angle = std::atan2(sx, -sy) * 180.0 / std::numbers::pi;
  return reading;
}

TEST_P(KnobFrames, PointerFollowsTheEasedSweep) {
  const KnobStrip s = GetParam();
  const RgbaImage strip = LoadRgba(ResourcePath(s.file));
  ASSERT_EQ(strip.height, 51 * s.frame);
  const int minimumPixels = s.frame * s.frame / 200; // the bar covers about 1 %
  for (int k = 0; k < 51; ++k) {
    const PointerReading r = ReadPointer(strip, s.frame, k);
    const double want = -150.0 * std::cos(std::numbers::pi * k / 50.0);
    ASSERT_GT(r.pixels, minimumPixels) << "frame " << k;
    EXPECT_NEAR(r.angle, want, 3.0) << "frame " << k;
    EXPECT_GT(r.exact, r.pixels / 2) << "pointer colour drifted in frame " << k;
  }
}

TEST_P(KnobFrames, CapIsNearBlackAndTheGroundTransparent) {
  const KnobStrip s = GetParam();
  const RgbaImage strip = LoadRgba(ResourcePath(s.file));
  const double c = s.frame / 2.0;
  for (int k = 0; k < 51; ++k) {
    const int top = k * s.frame;
    // The pointer starts clear of the centre, so the centre shows the cap.
    const Rgba centre = strip.At(s.frame / 2, top + s.frame / 2);
    EXPECT_EQ(centre.a, 255) << "frame " << k;
    EXPECT_TRUE(Near(centre, 13, 18, 25, 8)) << "frame " << k;
    // Nothing outside the frame's inscribed circle.
    int outside = 0;
    for (int y = 0; y < s.frame; ++y)
      for (int x = 0; x < s.frame; ++x)
        if (std::hypot(x + 0.5 - c, y + 0.5 - c) > c) outside += strip.At(x, top + y).a != 0;
    EXPECT_EQ(outside, 0) << "frame " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, KnobFrames,
                         testing::Values(KnobStrip{"SKNOB@2x.png", 200},
                                         KnobStrip{"BKNOB@2x.png", 308}),
                         [](const testing::TestParamInfo<KnobStrip>& info) {
                           return info.param.frame == 200 ? std::string("Small")
                                                          : std::string("Big");
                         });

// ---- switch -----------------------------------------------------------------

TEST(SwitchFrames, UnlitOnTopLitBelowOnTransparentGround) {
  const RgbaImage strip = LoadRgba(ResourcePath("BUTTON@2x.png"));
  const int frame = 92;
  const struct { int k, r, g, b; } kLamps[] = {{0, 36, 0, 0}, {1, 212, 0, 0}};
  for (const auto& lamp : kLamps) {
    const Rgba centre = strip.At(frame / 2, lamp.k * frame + frame / 2);
    EXPECT_EQ(centre.a, 255);
    EXPECT_TRUE(Near(centre, lamp.r, lamp.g, lamp.b, 10))
        << "frame " << lamp.k << ": " << centre.r << "," << centre.g << "," << centre.b;
    const int corners[4][2] = {{0, 0}, {frame - 1, 0}, {0, frame - 1}, {frame - 1, frame - 1}};
    for (const auto& xy : corners)
      EXPECT_EQ(strip.At(xy[0], lamp.k * frame + xy[1]).a, 0);
  }
}

} // namespace
} // namespace murvtest
