// Size and scale, the editor's clock, pointer input and the control list.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "IBitmapControl.h"
#include "TestSupport.h"

using namespace murvtest;

namespace {

// Covers one FolderGraphics context over an empty TempDir. It checks how Resize clamps the draw
// scale and reports pixel sizes to a RecordingParent, and how AdvanceClock drives frame ticks,
// animations and timers. It follows pointer events from the headless view to controls in layout
// units, and a user change from a control to the delegate, its peers and its action. It also
// checks drawing, density changes and a view taken out of its parent. Members are destroyed in
// reverse order, so the context goes before the delegate and the parent it uses.
class Context : public ::testing::Test {
protected:
  TempDir dir;
  RecordingParent parent; // outlives the view attached to it
  TestDelegate delegate;
  FolderGraphics graphics{delegate, dir.Path()};
};

// The initial scale of 1 bounds the draw scale to 0.5 through 2, and NaN ends at 2. The larger
// context starts at 1.5, so its bounds become 0.75 and 3.
TEST_F(Context, ScaleIsHeldBetweenHalfAndTwiceTheInitialScale) {
  const std::vector<std::pair<float, float>> cases = {
      {1.5f, 1.5f}, {2.5f, 2.f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {2.f, 2.f}, {NAN, 2.f},
  };
  for (const auto& [requested, expected] : cases) {
    graphics.Resize(240, 657, requested);
    EXPECT_FLOAT_EQ(graphics.GetDrawScale(), expected) << requested;
  }
  FolderGraphics larger(delegate, dir.Path(), 240, 657, 1.5f);
  larger.Resize(240, 657, 10.f);
  EXPECT_FLOAT_EQ(larger.GetDrawScale(), 3.f);
  larger.Resize(240, 657, 0.f);
  EXPECT_FLOAT_EQ(larger.GetDrawScale(), 0.75f);
}

TEST_F(Context, ResizeChangesThePixelSizeAndTellsTheParent) {
  graphics.OpenWindow(&parent);
  ASSERT_EQ(parent.attached, graphics.GetView());
  EXPECT_EQ(graphics.GetView()->PixelWidth(), 240);
  EXPECT_EQ(graphics.GetView()->PixelHeight(), 657);

  // 240 x 1.5 = 360 and 657 x 1.5 = 985.5, rounded to 986; the frame holds four bytes per pixel.
  graphics.Resize(240, 657, 1.5f, true);
  EXPECT_EQ(graphics.GetView()->PixelWidth(), 360);
  EXPECT_EQ(graphics.GetView()->PixelHeight(), 986); // 985.5 rounded
  ASSERT_EQ(parent.resized.size(), 1u);
  EXPECT_EQ(parent.resized[0], std::make_pair(360, 986));
  EXPECT_EQ(ReadFrame(*graphics.GetView()).size(), 360u * 986u * 4u);

  // false keeps the parent from being told.
  graphics.Resize(240, 657, 1.25f, false); // the platform already knows
  EXPECT_EQ(parent.resized.size(), 1u);
  // A zero width is refused and the layout width stays 240.
  graphics.Resize(0, 657, 1.f); // refused
  EXPECT_EQ(graphics.Width(), 240);
}

TEST_F(Context, FrameTicksRunAnimationsOnTheEditorClock) {
  graphics.OpenWindow(nullptr);
  auto* control =
      static_cast<TestControl*>(graphics.AttachControl(new TestControl(IRECT(0, 0, 10, 10))));
  std::vector<double> seen;
  control->SetAnimation(
      [&](IControl* c) {
        seen.push_back(c->GetUI()->GetClockMs());
        if (c->GetAnimationProgress() >= 1.0) c->OnEndAnimation();
      },
      50.0);
  graphics.AdvanceClock(100.0);
  // 60 ticks per second: due at 0, 16.7, 33.3, 50 ms; the last one ends it.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[1], 1000.0 / 60.0, 1e-9);
  EXPECT_NEAR(seen[3], 50.0, 1e-9);
  EXPECT_FALSE(control->GetAnimationRunning());
  EXPECT_DOUBLE_EQ(graphics.GetClockMs(), 100.0);
}

TEST_F(Context, TimersRepeatUntilStoppedAndSeeTheirOwnDueTime) {
  std::vector<double> seen;
  int id = 0;
  // With a 200 ms period, nothing runs by 150 ms. By 1150 ms the timer runs at 200, 400 and 600 ms
  // and stops itself on the third run, so 800 and 1000 ms pass silently. Each run sees the clock
  // at its own due time.
  id = graphics.StartTimer(200.0, [&] {
    seen.push_back(graphics.GetClockMs());
    if (seen.size() == 3) graphics.StopTimer(id);
  });
  ASSERT_NE(id, 0);
  graphics.AdvanceClock(150.0);
  EXPECT_TRUE(seen.empty());
  graphics.AdvanceClock(1000.0);
  EXPECT_EQ(seen, (std::vector<double>{200.0, 400.0, 600.0}));
  // A period of zero or NaN starts no timer and returns the id 0.
  EXPECT_EQ(graphics.StartTimer(0.0, [] {}), 0);
  EXPECT_EQ(graphics.StartTimer(NAN, [] {}), 0);
}

TEST_F(Context, AJumpOfTheClockDoesNotReplayEveryMissedPeriod) {
  int runs = 0;
  graphics.StartTimer(1.0, [&] { ++runs; });
  // A jump of 1e9 ms with a 1 ms period runs the timer at least once but fewer than 5000 times, so
  // missed periods are not all replayed.
  graphics.AdvanceClock(1e9);
  EXPECT_LT(runs, 5000);
  EXPECT_GT(runs, 0);
  graphics.AdvanceClock(-5.0); // time never runs backwards
  EXPECT_DOUBLE_EQ(graphics.GetClockMs(), 1e9);
}

TEST_F(Context, PointerEventsArriveInLayoutUnits) {
  // At scale 2, view point (220, 100) maps to layout point (110, 50), inside the control at 100 to
  // 150 by 40 to 90.
  graphics.Resize(240, 657, 2.f);
  TestControl* control = nullptr;
  delegate.mLayoutFunc = [&](IGraphics* g) {
    control = static_cast<TestControl*>(g->AttachControl(new TestControl(IRECT(100, 40, 150, 90))));
  };
  graphics.OpenWindow(nullptr);
  IGraphicsHeadlessView& view = *graphics.GetView();
  view.MouseDown(220.f, 100.f, hostwindow::kModShift);
  // Dragging from view y 100 to 80 moves 20 pixels, which is -10 in layout units. The wheel point
  // (210, 90) maps to (105, 45), and the wheel amount of 2 arrives unscaled as dX.
  view.MouseDrag(220.f, 80.f, hostwindow::kModControl);
  view.MouseUp(220.f, 80.f, 0);
  view.MouseWheel(210.f, 90.f, 2.f, hostwindow::kModAlt);
  // (10, 10) maps to (5, 5), outside the control, so the control records only four events.
  view.MouseDown(10.f, 10.f, 0); // outside: nothing

  ASSERT_EQ(control->events.size(), 4u);
  EXPECT_EQ(control->events[0].kind, "down");
  EXPECT_FLOAT_EQ(control->events[0].x, 110.f);
  EXPECT_FLOAT_EQ(control->events[0].y, 50.f);
  EXPECT_TRUE(control->events[0].mod.S);
  EXPECT_TRUE(control->events[0].mod.L);
  EXPECT_EQ(control->events[1].kind, "drag");
  EXPECT_FLOAT_EQ(control->events[1].dY, -10.f);
  EXPECT_TRUE(control->events[1].mod.C);
  EXPECT_EQ(control->events[2].kind, "up");
  EXPECT_EQ(control->events[3].kind, "wheel");
  EXPECT_FLOAT_EQ(control->events[3].x, 105.f);
  EXPECT_FLOAT_EQ(control->events[3].dX, 2.f);
  EXPECT_TRUE(control->events[3].mod.A);
}

TEST_F(Context, DragKeepsThePressedControlAndTheTopmostTakesThePress) {
  auto* below =
      static_cast<TestControl*>(graphics.AttachControl(new TestControl(IRECT(0, 0, 100, 100))));
  auto* above =
      static_cast<TestControl*>(graphics.AttachControl(new TestControl(IRECT(50, 50, 100, 100))));
  // The later-attached control lies on top and takes the press. The drag then leaves both
  // controls' bounds and still goes only to the control that was pressed.
  graphics.OnMouseDown(60, 60, IMouseMod(true));
  graphics.OnMouseDrag(10, 10, -50, -50, IMouseMod(true)); // leaves `above`, still its drag
  graphics.OnMouseUp(10, 10, IMouseMod(true));
  EXPECT_TRUE(below->events.empty());
  ASSERT_EQ(above->events.size(), 3u);
  EXPECT_EQ(above->events[1].kind, "drag");
}

TEST_F(Context, MouseOverFindsListControlsOnlyWhileTrackingIsOn) {
  graphics.AttachControl(new TestControl(IRECT(0, 0, 100, 100)));
  // With mouse-over tracking off, the mouse-over query finds nothing, while a plain lookup finds
  // the control.
  EXPECT_EQ(graphics.GetMouseControl(10, 10, true), nullptr);
  EXPECT_NE(graphics.GetMouseControl(10, 10, false), nullptr);
  graphics.EnableMouseOver(true);
  EXPECT_EQ(graphics.GetMouseControl(10, 10, true), graphics.GetControl(0));
}

// The corner handle, as the resizer control will use it.
class ResizeHandle : public TestControl {
public:
  using TestControl::TestControl;
  // Forwards the drag position to the context, which scales the view against the press point.
  void OnMouseDrag(float x, float y, float, float, const IMouseMod&) override {
    GetUI()->OnDragResize(x, y);
  }
};

TEST_F(Context, DragResizeScalesFromThePressAndStepsDoNotCompound) {
  delegate.mLayoutFunc = [](IGraphics* g) {
    g->AttachCornerResizer(new ResizeHandle(IRECT(220, 637, 240, 657)), EUIResizerMode::Scale,
                           false);
  };
  graphics.OpenWindow(&parent);
  IGraphicsHeadlessView& view = *graphics.GetView();
  view.MouseDown(230.f, 647.f, 0);
  // The press is at (230, 647). Dragging to 276 gives 276 / 230 = 1.2 across and 800 / 647 ≈ 1.236
  // down, and the smaller ratio of 1.2 wins.
  view.MouseDrag(276.f, 800.f, 0); // x ratio 1.2, y ratio ~1.24: the smaller wins
  EXPECT_NEAR(graphics.GetDrawScale(), 1.2f, 1e-5f);
  view.MouseDrag(345.f, 970.5f, 0); // 1.5 against the press, not 1.5 x 1.2
  EXPECT_NEAR(graphics.GetDrawScale(), 1.5f, 1e-5f);
  // A far drag is clamped to twice the initial scale. On release the layout size stays 240 x 657,
  // and the parent is told 480 x 1314.
  view.MouseDrag(2000.f, 2000.f, 0);
  EXPECT_FLOAT_EQ(graphics.GetDrawScale(), 2.f);
  view.MouseUp(2000.f, 2000.f, 0);
  EXPECT_EQ(graphics.Width(), 240);
  EXPECT_EQ(graphics.Height(), 657);
  EXPECT_EQ(parent.resized.back(), std::make_pair(480, 1314));
}

TEST_F(Context, OnlyTheFirstCornerResizerIsKept) {
  auto* first = new TestControl(IRECT(220, 637, 240, 657));
  graphics.AttachCornerResizer(first, EUIResizerMode::Scale, false);
  // The second resizer is ignored entirely, its Size mode and layout flag included.
  graphics.AttachCornerResizer(new TestControl(IRECT(0, 0, 1, 1)), EUIResizerMode::Size, true);
  EXPECT_EQ(graphics.GetCornerResizer(), first);
  EXPECT_EQ(graphics.GetResizerMode(), EUIResizerMode::Scale);
  EXPECT_FALSE(graphics.GetLayoutOnResize());
}

TEST_F(Context, UserChangeReachesTheParameterThePeersAndLastTheAction) {
  auto* knob = graphics.AttachControl(new TestControl(IRECT(0, 0, 10, 10), 1));
  auto* peer = graphics.AttachControl(new TestControl(IRECT(20, 0, 30, 10), 1));
  auto* other = graphics.AttachControl(new TestControl(IRECT(40, 0, 50, 10), 0));
  std::vector<std::string> order;
  knob->SetActionFunction([&](IControl* c) {
    order.push_back("action");
    EXPECT_DOUBLE_EQ(delegate.GetParam(1)->Value(), 100.0); // set before the action
    EXPECT_DOUBLE_EQ(peer->GetValue(), 1.0);
    EXPECT_EQ(c, knob);
  });
  // The value 1.7 is clamped to 1. Marking the control dirty with true sends (1, 1.0) to the
  // delegate, which sets parameter 1 to 100. The peer on the same parameter becomes 1.0, the
  // control on parameter 0 is untouched, and the action runs last.
  knob->SetValue(1.7); // clamped to 1
  knob->SetDirty(true);
  ASSERT_EQ(delegate.fromUI.size(), 1u);
  EXPECT_EQ(delegate.fromUI[0], std::make_pair(1, 1.0));
  EXPECT_EQ(order, std::vector<std::string>{"action"});
  EXPECT_DOUBLE_EQ(other->GetValue(), 0.0);

  // Without a bound parameter nothing is sent; a NaN value is not sent either.
  other->SetParamIdx(7);
  other->SetDirty(true);
  knob->SetValue(NAN);
  knob->SetDirty(true);
  EXPECT_EQ(delegate.fromUI.size(), 1u);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 1.0); // back to what the parameter holds
}

// Index 2 resolves to the parameter named "Bypass" and index 3 to none, both through the delegate.
TEST_F(Context, ControlsGetTheirParametersThroughTheDelegate) {
  auto* bound = graphics.AttachControl(new TestControl(IRECT(0, 0, 10, 10), 2));
  auto* unbound = graphics.AttachControl(new TestControl(IRECT(0, 0, 10, 10), 3));
  ASSERT_NE(bound->GetParam(), nullptr);
  EXPECT_STREQ(bound->GetParam()->GetName(), "Bypass");
  EXPECT_EQ(unbound->GetParam(), nullptr);
  EXPECT_EQ(bound->GetDelegate(), &delegate);
  EXPECT_EQ(bound->GetUI(), &graphics);
}

TEST_F(Context, DrawingCoversTheViewAtItsScale) {
  delegate.mLayoutFunc = [](IGraphics* g) {
    g->AttachControl(new TestControl(IRECT(10, 20, 30, 40), kNoParameter, COLOR_BLUE));
  };
  // At scale 2 the view is 480 pixels wide, and the layout rectangle (10, 20) to (30, 40) fills
  // pixels (20, 40) through (59, 79). Channel 2 is blue in the RGBA frame.
  graphics.Resize(240, 657, 2.f);
  graphics.OpenWindow(nullptr);
  const std::vector<uint8_t> pixels = ReadFrame(*graphics.GetView());
  auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 480 + x) * 4]; };
  EXPECT_EQ(at(20, 40)[2], 255); // layout (10, 20) is pixel (20, 40)
  EXPECT_EQ(at(20, 40)[3], 255);
  EXPECT_EQ(at(59, 79)[2], 255);
  EXPECT_EQ(at(60, 80)[3], 0);
  EXPECT_EQ(at(19, 40)[3], 0);

  // Half opacity brings an opaque pixel's alpha to 255 x 0.5 = 127.5, about 128.
  graphics.SetGlobalOpacity(0.5f);
  const std::vector<uint8_t> faded = ReadFrame(*graphics.GetView());
  EXPECT_NEAR(faded[(static_cast<size_t>(40) * 480 + 20) * 4 + 3], 128, 1);
}

TEST_F(Context, ADisplayOfAnotherDensityReloadsPicturesForItsTargetScale) {
  // A picture at both resolutions, each with its own pixels: (x, y, x + y).
  dir.Write("P.png", MakePNG(10, 10));
  dir.Write("P@2x.png", MakePNG(20, 20));
  IBitmapControl* control = nullptr;
  delegate.mLayoutFunc = [&](IGraphics* g) {
    control = static_cast<IBitmapControl*>(
        g->AttachControl(new IBitmapControl(0.f, 0.f, g->LoadBitmap("P.png"), kNoParameter)));
  };
  graphics.OpenWindow(&parent);
  ASSERT_EQ(control->GetBitmap().GetScale(), 1);
  // The view stays 240 pixels wide at draw scale 1 whatever the display density, so layout (7, 3)
  // is always frame pixel (7, 3).
  auto red = [&](int x, int y) { return ReadFrame(*graphics.GetView())[(y * 240 + x) * 4]; };
  EXPECT_EQ(red(7, 3), 7);

  struct Step {
    float density;
    std::vector<std::string> located; // what the reload looked for
    int scale;
    int red; // at (7, 3): the 1x pixel, or the mean of the 2x pixels 14 and 15
  };
  // Density 1.5 has the same target as 2, so nothing reloads. Density 3 targets 3, and with no @3x
  // file the search falls back to @2x. Each reload keeps the width at 10 layout units.
  const Step steps[] = {
      {2.f, {"P@2x.png"}, 2, 15}, // rounds 14.5 up
      {1.5f, {}, 2, 15},          // the same target: nothing reloads
      {1.f, {"P.png"}, 1, 7},
      {3.f, {"P@3x.png", "P@2x.png"}, 2, 15},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.density);
    graphics.located.clear();
    graphics.GetView()->DisplayDensityChanged(step.density);
    EXPECT_FLOAT_EQ(graphics.GetScreenScale(), step.density);
    EXPECT_EQ(graphics.located, step.located);
    EXPECT_EQ(control->GetBitmap().GetScale(), step.scale);
    EXPECT_EQ(control->GetBitmap().W(), 10);
    EXPECT_NEAR(red(7, 3), step.red, 1);
    // The cache holds the one picture the control shows, under its new scale.
    EXPECT_EQ(graphics.NCachedBitmaps(), 1);
    EXPECT_EQ(graphics.LoadBitmap("P.png", 1, false, step.scale).GetAPIBitmap(),
              control->GetBitmap().GetAPIBitmap());
  }
}

// The parent drops the view first and then tells it, so the view runs the platform's closure once
// and counts itself detached. A second notice finds it already out, and closing the window
// afterwards does not detach it from the parent again.
TEST_F(Context, AViewTakenOutOfItsParentRunsThePlatformsAnswerOnce) {
  graphics.OpenWindow(&parent);
  IGraphicsHeadlessView& view = *graphics.GetView();
  int answers = 0;
  view.SetRemovedFromParentFunc([&] { ++answers; });
  // As the host takes it out: the parent lets go, then tells the view.
  parent.attached = nullptr;
  view.RemovedFromParent();
  EXPECT_FALSE(view.IsAttached());
  EXPECT_EQ(answers, 1);
  view.RemovedFromParent(); // no longer in a parent: nothing to answer
  EXPECT_EQ(answers, 1);
  graphics.CloseWindow(); // the parent, which let go, hears nothing more
  EXPECT_EQ(parent.detaches, 0);
}

TEST_F(Context, DropShadowIsSoftAroundTheEdgeAndOffset) {
  class Shadow : public IControl {
  public:
    Shadow() : IControl(IRECT(0, 0, 240, 657)) {}
    void Draw(IGraphics& g) override {
      // The 100 x 50 shape, offset by (2, 2), has its top edge at y 52. A point 12 above that,
      // more than half the blur of 10, gets no shadow, and alpha rises inward across the edge. The
      // right side, closer to the offset edge, is darker than the left.
      g.DrawDropShadow(IRECT(50, 50, 150, 100), 5.f, 10.f, 2.f, 2.f, COLOR_BLACK);
    }
  };
  delegate.mLayoutFunc = [](IGraphics* g) { g->AttachControl(new Shadow); };
  graphics.OpenWindow(nullptr);
  const std::vector<uint8_t> pixels = ReadFrame(*graphics.GetView());
  auto alpha = [&](int x, int y) {
    return int(pixels[(static_cast<size_t>(y) * 240 + x) * 4 + 3]);
  };
  EXPECT_EQ(alpha(102, 77), 255);            // well inside
  EXPECT_EQ(alpha(102, 40), 0);              // beyond blur / 2
  EXPECT_NEAR(alpha(102, 52), 128, 40);      // the offset edge: about half
  EXPECT_GT(alpha(102, 49), 0);              // soft outside the edge
  EXPECT_LT(alpha(102, 49), alpha(102, 55)); // rising inward
  EXPECT_GT(alpha(155, 77), alpha(45, 77));  // offset to the right
}

} // namespace

namespace {

// IColor takes alpha first, as COLOR_BLACK's (255, 0, 0, 0) shows, so COLOR_TRANSLUCENT is black
// at alpha 10.
TEST(Styles, DefaultTextAndTheResizerColours) {
  EXPECT_STREQ(DEFAULT_TEXT.mFont, "Roboto-Regular");
  EXPECT_FLOAT_EQ(DEFAULT_TEXT.mSize, 14.f);
  EXPECT_EQ(DEFAULT_TEXT.mFGColor, IColor(255, 0, 0, 0));
  EXPECT_EQ(DEFAULT_TEXT.mTextEntryBGColor, IColor(255, 255, 255, 255));
  EXPECT_EQ(DEFAULT_TEXT.mTextEntryFGColor, IColor(255, 0, 0, 0));
  EXPECT_EQ(static_cast<int>(DEFAULT_TEXT.mAlign), 1);
  EXPECT_EQ(static_cast<int>(DEFAULT_TEXT.mVAlign), 1);
  EXPECT_EQ(DEFAULT_TEXT.mAngle, 0.f);
  EXPECT_EQ(COLOR_TRANSLUCENT, IColor(10, 0, 0, 0));
  EXPECT_EQ(COLOR_BLACK, IColor(255, 0, 0, 0));
  EXPECT_EQ(COLOR_WHITE, IColor(255, 255, 255, 255));
  // A font name longer than the style holds is cut, never overrun.
  const IText longName(14.f, COLOR_BLACK, std::string(100, 'x').c_str());
  // The 100-character name is cut to the field's size less one, which leaves room for the
  // terminator.
  EXPECT_EQ(std::strlen(longName.mFont), sizeof(longName.mFont) - 1);
}

} // namespace
