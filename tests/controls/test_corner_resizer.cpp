// The corner handle: its square at every scale, its colours, and the scaling
// drag that leaves the layout alone.

#include "ControlsFixture.h"
#include "ICornerResizerControl.h"

using namespace murvtest;

namespace {

const IColor kNormal(10, 0, 0, 0);
const IColor kOver(255, 0, 0, 255);
const IColor kDrag(255, 255, 0, 0);

class Resizer : public ControlsTest {
protected:
  void SetUp() override {
    // Laid out the way an editor does it, counting the layout's runs.
    delegate.mLayoutFunc = [this](IGraphics* g) {
      ++layouts;
      g->AttachCornerResizer(EUIResizerMode::Scale, false, kNormal, kOver, kDrag, 20.f);
      g->AttachControl(new TestControl(IRECT(25, 177, 125, 277), 0));
    };
    graphics.OpenWindow(&parent);
    resizer = dynamic_cast<ICornerResizerControl*>(graphics.GetCornerResizer());
    ASSERT_NE(resizer, nullptr);
    knob = graphics.GetControl(0);
  }

  // A press on the handle's pixel at the view's corner, dragged to `factor`
  // times that pixel, released.
  void DragBy(float factorX, float factorY) {
    const float x = static_cast<float>(View().PixelWidth() - 1);
    const float y = static_cast<float>(View().PixelHeight() - 1);
    View().MouseDown(x, y, 0);
    View().MouseDrag(x * factorX, y * factorY, 0);
    View().MouseUp(x * factorX, y * factorY, 0);
  }

  int layouts = 0;
  ICornerResizerControl* resizer = nullptr;
  IControl* knob = nullptr;
};

TEST_F(Resizer, IsTwentyPixelsSquareInTheCornerAtEveryScale) {
  EXPECT_EQ(resizer->GetRECT(), IRECT(220, 637, 240, 657));
  EXPECT_EQ(graphics.GetResizerMode(), EUIResizerMode::Scale);
  EXPECT_FALSE(graphics.GetLayoutOnResize());
  graphics.Resize(240, 657, 2.f, true);
  EXPECT_EQ(resizer->GetRECT(), IRECT(230, 647, 240, 657));
  graphics.Resize(240, 657, 0.5f, true);
  EXPECT_EQ(resizer->GetRECT(), IRECT(200, 617, 240, 657));
}

TEST_F(Resizer, OnlyTheFirstIsKept) {
  graphics.AttachCornerResizer(EUIResizerMode::Size, true);
  EXPECT_EQ(graphics.GetCornerResizer(), resizer);
  EXPECT_EQ(graphics.GetResizerMode(), EUIResizerMode::Scale);
  EXPECT_FALSE(graphics.GetLayoutOnResize());
}

TEST_F(Resizer, ColourFollowsPointerAndDrag) {
  EXPECT_EQ(resizer->CurrentColor(), kNormal);
  View().MouseOver(230.f, 647.f, 0);
  EXPECT_EQ(resizer->CurrentColor(), kOver);
  View().MouseDown(230.f, 647.f, 0);
  EXPECT_EQ(resizer->CurrentColor(), kDrag);
  View().MouseUp(230.f, 647.f, 0);
  EXPECT_EQ(resizer->CurrentColor(), kOver);
  View().MouseOver(100.f, 100.f, 0);
  EXPECT_EQ(resizer->CurrentColor(), kNormal);
}

TEST_F(Resizer, DrawsTheLowerRightHalfOfItsSquare) {
  graphics.Resize(240, 657, 2.f, true); // 20 x 20 pixels from (460, 1294)
  View().MouseDown(475.f, 1309.f, 0);   // dragging: opaque red
  const std::vector<uint8_t> rgba = ReadFrame(View());
  auto red = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * 480 + x) * 4]; };
  // The diagonal runs from (480, 1294) to (460, 1314): x + y = 1774.
  EXPECT_EQ(red(477, 1311), 255);
  EXPECT_EQ(red(470, 1310), 255);
  EXPECT_EQ(red(478, 1300), 255);
  EXPECT_EQ(red(462, 1296), 0);
  EXPECT_EQ(red(468, 1300), 0);
  EXPECT_EQ(red(450, 1311), 0); // beside the square
  View().MouseUp(475.f, 1309.f, 0);
}

TEST_F(Resizer, DragChangesOnlyTheScaleAndKeepsTheAspect) {
  DragBy(1.5f, 1.5f);
  EXPECT_NEAR(graphics.GetDrawScale(), 1.5f, 1e-5f);
  EXPECT_EQ(graphics.Width(), 240);
  EXPECT_EQ(graphics.Height(), 657);
  EXPECT_EQ(View().PixelWidth(), 360);
  EXPECT_EQ(View().PixelHeight(), 986);
  EXPECT_EQ(layouts, 1);                   // never laid out again
  EXPECT_EQ(graphics.GetControl(0), knob); // the same controls, where they were
  EXPECT_EQ(knob->GetRECT(), IRECT(25, 177, 125, 277));

  // Uneven pointer moves: the smaller ratio wins, so the editor keeps its shape.
  DragBy(1.2f, 1.0f);
  EXPECT_NEAR(graphics.GetDrawScale(), 1.5f, 1e-5f);
  DragBy(0.8f, 1.3f);
  EXPECT_NEAR(graphics.GetDrawScale(), 1.2f, 1e-4f);
  EXPECT_EQ(View().PixelWidth(), 288);
  EXPECT_EQ(View().PixelHeight(), 788);
}

TEST_F(Resizer, ScaleStaysWithinHalfAndTwice) {
  DragBy(5.f, 5.f);
  EXPECT_FLOAT_EQ(graphics.GetDrawScale(), 2.f);
  DragBy(0.1f, 0.1f);
  EXPECT_FLOAT_EQ(graphics.GetDrawScale(), 0.5f);
  EXPECT_EQ(parent.resized.back(), std::make_pair(120, 329));
}

TEST_F(Resizer, DoubleClickReturnsToScaleOne) {
  DragBy(1.75f, 1.75f);
  ASSERT_NEAR(graphics.GetDrawScale(), 1.75f, 1e-5f);
  View().MouseDoubleClick(View().PixelWidth() - 2.f, View().PixelHeight() - 2.f, 0);
  EXPECT_FLOAT_EQ(graphics.GetDrawScale(), 1.f);
  EXPECT_EQ(View().PixelWidth(), 240);
  EXPECT_EQ(layouts, 1);
  // A double click elsewhere leaves the scale alone.
  graphics.Resize(240, 657, 1.5f, true);
  View().MouseDoubleClick(10.f, 10.f, 0);
  EXPECT_FLOAT_EQ(graphics.GetDrawScale(), 1.5f);
}

} // namespace
