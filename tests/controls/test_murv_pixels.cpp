// What MURV's editor draws: the frames the knobs and the switch choose, seen
// in the pixels of the view at scale 2, where the artwork lands one to one.

#include <cmath>

#include "IBitmapControl.h"
#include "IGraphicsCairo.h"
#include "MURVEditorFixture.h"

using namespace murvtest;

namespace {

class MURVPixels : public MURVEditor {
protected:
  void SetUp() override {
    editor.Open();
    G().Resize(240, 657, 2.f, true);
  }

  // Whether the control's pixels are its strip's frame `frame` wherever the
  // strip is opaque; counts the pixels compared.
  int MatchingFrame(int paramIdx, int frame) {
    auto* control = dynamic_cast<IBitmapControl*>(ControlOf(paramIdx));
    const IBitmap& strip = control->GetBitmap();
    cairo_surface_t* surface = strip.GetAPIBitmap()->GetSurface();
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int size = 2 * strip.FW();
    const IRECT& r = control->GetRECT();
    const std::vector<uint8_t> frameRGBA = Frame();
    int compared = 0;
    for (int y = 0; y < size; y += 2) {
      for (int x = 0; x < size; x += 2) {
        const uint32_t p = reinterpret_cast<const uint32_t*>(data + (frame * size + y) * stride)[x];
        if ((p >> 24) != 255) continue;
        const uint8_t* drawn =
            &frameRGBA[(static_cast<size_t>(2 * r.T + y) * 480 + 2 * r.L + x) * 4];
        if (drawn[0] != ((p >> 16) & 0xFF) || drawn[1] != ((p >> 8) & 0xFF) ||
            drawn[2] != (p & 0xFF))
          return -1;
        ++compared;
      }
    }
    return compared;
  }
};

TEST_F(MURVPixels, KnobsShowTheFrameOfTheirValue) {
  const std::pair<double, int> cases[] = {{0.0, 0}, {0.0099, 0}, {0.01, 1}, {0.5, 25}, {1.0, 50}};
  for (const int paramIdx : {kAmount, kVolume}) {
    for (const auto& [value, frame] : cases) {
      SCOPED_TRACE(std::string(SpotOf(paramIdx).name) + " " + std::to_string(value));
      // As the delegate hands a parameter's normalised value to its controls.
      G().SetControlValuesFromDelegate(paramIdx, value);
      EXPECT_EQ(dynamic_cast<IBitmapControl*>(ControlOf(paramIdx))->FrameIndex(), frame);
      EXPECT_GT(MatchingFrame(paramIdx, frame), 500);
      EXPECT_EQ(MatchingFrame(paramIdx, frame == 0 ? 25 : 0), -1); // and not another
    }
  }
}

TEST_F(MURVPixels, TheSwitchIsLitWhileTheEffectRuns) {
  // "Bypass" 1, the default: the lit lamp, bright red in its middle.
  EXPECT_GT(MatchingFrame(kBypass, 1), 300);
  std::vector<uint8_t> frame = Frame();
  const uint8_t* lamp = PixelAt(frame, 63.f, 335.f);
  EXPECT_GT(lamp[0], 150);
  EXPECT_LT(lamp[1], 60);
  Click(kBypass);
  EXPECT_GT(MatchingFrame(kBypass, 0), 300);
  frame = Frame();
  lamp = PixelAt(frame, 63.f, 335.f);
  EXPECT_LT(lamp[0], 100);
}

TEST_F(MURVPixels, TheBackgroundFillsTheView) {
  const std::vector<uint8_t> frame = Frame();
  ASSERT_EQ(frame.size(), 480u * 1314u * 4u);
  // The slate-blue panel, opaque, beside the knobs.
  for (const auto& [x, y] : {std::pair{15.f, 400.f}, {225.f, 250.f}}) {
    const uint8_t* p = PixelAt(frame, x, y);
    EXPECT_NEAR(p[0], 47, 12) << x << "," << y;
    EXPECT_NEAR(p[1], 61, 12);
    EXPECT_NEAR(p[2], 74, 12);
    EXPECT_EQ(p[3], 255);
  }
}

TEST_F(MURVPixels, EveryPixelIsOpaqueAtEveryScale) {
  // The view is the layout size times the scale, rounded: at most scales the
  // drawing ends inside its last row or column, and pictures scaled by a
  // fraction have soft edges all round.
  for (int percent = 50; percent <= 200; ++percent) {
    const float scale = percent / 100.f;
    G().Resize(240, 657, scale, true);
    const std::vector<uint8_t> frame = Frame();
    const int width = View().PixelWidth();
    int seeThrough = 0;
    for (size_t i = 3; i < frame.size(); i += 4)
      if (frame[i] != 255 && seeThrough++ == 0)
        ADD_FAILURE() << "scale " << scale << ": pixel (" << (i / 4) % width << ", "
                      << (i / 4) / width << ") has alpha " << int(frame[i]);
    EXPECT_EQ(seeThrough, 0) << "scale " << scale;
  }
}

} // namespace
