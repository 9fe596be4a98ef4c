// What the pictures show, measured from their pixels: the panel, its outline
// and screws and its knob wells, each knob frame's pointer angle, the two lamp
// colours, and the strips' transparent ground.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(Background, OutlineRunsAlongTheEditorsFourEdgesAndTheStripBeyondIsPanel) {
  // The editor's 240 x 657 units are pixels 0 ... 479 and 0 ... 1313; its
  // outline is one unit, two pixels, on every side. The picture's last column
  // and row lie half a unit beyond the editor: plain panel.
  ASSERT_EQ(bg->width, 481);
  ASSERT_EQ(bg->height, 1315);
  for (int y = 0; y < 1314; ++y)
    for (const int x : {0, 1, 478, 479})
      ASSERT_TRUE(Near(bg->At(x, y), 9, 11, 14, 4)) << "outline at " << x << "," << y;
  for (int x = 0; x < 480; ++x)
    for (const int y : {0, 1, 1312, 1313})
      ASSERT_TRUE(Near(bg->At(x, y), 9, 11, 14, 4)) << "outline at " << x << "," << y;
  for (int y = 2; y < 1314; y += 4)
    ASSERT_TRUE(Near(bg->At(480, y), 47, 61, 74, 8)) << "beyond at 480," << y;
  for (int x = 2; x < 481; x += 4)
    ASSERT_TRUE(Near(bg->At(x, 1314), 47, 61, 74, 8)) << "beyond at " << x << ",1314";
}

TEST_F(Background, ScrewsSitOnTheEditorsMiddle) {
  // The dark extent of each screw (head and countersink), 14 units from the
  // top and from the bottom, is centred on x = 120 units, pixel 240.
  const int panel = Brightness(bg->At(440, 500));
  for (const int centreY : {28, 1314 - 28}) {
    int left = bg->width, right = -1;
    for (int y = centreY - 20; y < centreY + 20; ++y)
      for (int x = 180; x < 300; ++x)
        if (Brightness(bg->At(x, y)) < panel * 3 / 4) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    ASSERT_GT(right, left) << "no screw near y = " << centreY;
    EXPECT_EQ(left + right + 1, 2 * 240) << "screw near y = " << centreY;
  }
}

TEST_F(Background, ScaleMarksAreLargeEnoughToReadAtScaleOne) {
  // Where each mark is printed (layout units, a unit of room on every side),
  // and how large its ink must be: capitals at least 5 units tall, which is
  // 5 pixels at scale 1; the signed ends of the "Volume" scale are wider than
  // their digits alone.
  const struct {
    const char* mark;
    float l, t, r, b;
    float minWidth;
  } kMarks[] = {
      {"0", 133, 166, 139, 174, 2},
      {"10", 190, 166, 200, 174, 5},
      {"MID", 37, 276, 52, 284, 10},
      {"HIGH", 96, 276, 116, 285, 14},
      {"DRY", 126, 382, 143, 390, 11},
      {"WET", 186, 382, 205, 390, 12},
      {"- 0 + over OUTPUT", 108, 420, 132, 428.5f, 17},
      {"-18", 71, 573, 86, 581, 11},
      {"+18", 154, 573, 169, 581, 11},
  };
  const int panel = Brightness(bg->At(440, 500));
  const int legend = 206 + 211 + 216;
  for (const auto& m : kMarks) {
    int left = bg->width, right = -1, top = bg->height, bottom = -1;
    for (int y = int(m.t * 2); y < int(m.b * 2); ++y)
      for (int x = int(m.l * 2); x < int(m.r * 2); ++x)
        if (Brightness(bg->At(x, y)) > (panel + legend) / 2) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    ASSERT_GE(bottom, top) << m.mark << ": no ink";
    EXPECT_GE((bottom - top + 1) / 2.0, 5.0) << m.mark << " is too small";
    EXPECT_GE((right - left + 1) / 2.0, m.minWidth) << m.mark << " is too narrow";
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

// A back end that filters the pixels before it weighs them by their alpha
// must find black, not a tint, around every knob and lamp.
TEST(FilmStrips, FullyTransparentPixelsAreBlack) {
  for (const char* file : {"SKNOB@2x.png", "BKNOB@2x.png", "BUTTON@2x.png"}) {
    const RgbaImage strip = LoadRgba(ResourcePath(file));
    int clear = 0, tinted = 0;
    for (int y = 0; y < strip.height; ++y)
      for (int x = 0; x < strip.width; ++x) {
        const Rgba p = strip.At(x, y);
        if (p.a != 0) continue;
        ++clear;
        tinted += p.r != 0 || p.g != 0 || p.b != 0;
      }
    EXPECT_GT(clear, strip.width * strip.height / 10) << file;
    EXPECT_EQ(tinted, 0) << file;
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
