// Film-strip controls: rectangles from the picture, the frame for a value,
// knob drags and wheel steps, switch clicks, and values from the delegate.

#include <cmath>

#include "ControlsFixture.h"
#include "IBKnobControl.h"
#include "IBSwitchControl.h"

using namespace murvtest;

namespace {

// Cases follow round(value * (frames - 1)) with halves up. With 51 frames, 0.0099 gives 0.495 and
// frame 0, 0.01 gives 0.5 and frame 1, 0.029 gives 1.45 and frame 1, and 0.03 gives 1.5 and frame
// 2. Values outside 0..1 clamp, NaN gives 0, and 0 or 1 frames always give frame 0.
TEST(FrameIndex, ValueToFrameFollowsTheRoundingRule) {
  struct Case {
    double value;
    int frames;
    int frame;
  };
  const Case cases[] = {
      {0.0, 51, 0},  {0.0099, 51, 0}, {0.01, 51, 1}, {0.5, 51, 25}, {1.0, 51, 50},
      {0.03, 51, 2}, {0.029, 51, 1},  {-0.5, 51, 0}, {1.5, 51, 50}, {NAN, 51, 0},
      {0.49, 2, 0},  {0.5, 2, 1},     {1.0, 2, 1},   {0.7, 1, 0},   {0.7, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IBitmapControl::FrameIndexFor(c.value, c.frames), c.frame)
        << c.value << " of " << c.frames;
}

class BitmapControls : public ControlsTest {};

// The rectangle starts at the given position and is one frame in layout units. A picture that
// fails to load gives an empty rectangle at that position.
TEST_F(BitmapControls, RectanglesAreThePositionAndOneFramesLayoutSize) {
  struct Case {
    const char* picture;
    int frames;
    IRECT expected;
  };
  const Case cases[] = {
      {"SKNOB.png", 51, IRECT(115, 69, 215, 169)},  {"BKNOB.png", 51, IRECT(115, 69, 269, 223)},
      {"BUTTON.png", 2, IRECT(115, 69, 161, 115)},  {"BG.png", 1, IRECT(115, 69, 355, 726)},
      {"MISSING.png", 51, IRECT(115, 69, 115, 69)},
  };
  for (const Case& c : cases) {
    IBKnobControl knob(115.f, 69.f, graphics.LoadBitmap(c.picture, c.frames), 0);
    EXPECT_EQ(knob.GetRECT(), c.expected) << c.picture;
  }
  // Frames side by side divide the width instead; whole-number division.
  const std::filesystem::path strip = dir.Write("STRIP.png", MakePNG(31, 7));
  (void)strip;
  // The strip is 31 by 7. Three frames side by side are 31 / 3 = 10 wide and 7 high, so
  // (1,2)-(11,9). Two stacked frames are 31 wide and 7 / 2 = 3 high, so (1,2)-(32,5).
  IBSwitchControl side(1.f, 2.f, graphics.LoadBitmap("STRIP.png", 3, true), 0);
  EXPECT_EQ(side.GetRECT(), IRECT(1, 2, 11, 9));
  IBSwitchControl stacked(1.f, 2.f, graphics.LoadBitmap("STRIP.png", 2, false), 0);
  EXPECT_EQ(stacked.GetRECT(), IRECT(1, 2, 32, 5));
}

// A knob bound to "Amount" (0 .. 10), dragged through the view at scale 1.
class KnobDrag : public ControlsTest {
protected:
  void SetUp() override {
    // The action records each value and checks that the delegate already holds it, so the
    // parameter must be updated before the action runs.
    knob = static_cast<IBKnobControl*>(graphics.AttachControl(
        new IBKnobControl(115.f, 69.f, graphics.LoadBitmap("SKNOB.png", 51), 0)));
    knob->SetActionFunction([this](IControl* c) {
      actions.push_back(c->GetValue());
      EXPECT_DOUBLE_EQ(delegate.GetParam(0)->GetNormalized(), c->GetValue()); // sent first
    });
  }

  // Presses the middle of the knob, drags `dy` layout units down in `steps`
  // equal moves, releases.
  void Drag(float dy, uint32_t modifiers = 0, int steps = 10) {
    // (165, 119) is the knob's centre at scale 1: its rectangle spans 115..215 by 69..169.
    View().MouseDown(165.f, 119.f, modifiers);
    for (int i = 1; i <= steps; ++i)
      View().MouseDrag(165.f, 119.f + dy * i / steps, modifiers);
    View().MouseUp(165.f, 119.f + dy, modifiers);
  }

  // Setting both the parameter and the control makes every drag start from the same known value.
  void Start(double value) {
    delegate.GetParam(0)->SetNormalized(value);
    knob->SetValueFromDelegate(value);
  }

  IBKnobControl* knob = nullptr;
  std::vector<double> actions;
};

// One knob height of 100 units moves 0.25, or 0.025 with Shift or Control. So 40 units up moves 40
// / 100 * 0.25 = 0.1, and a downward drag gives the negative change.
TEST_F(KnobDrag, OneKnobHeightMovesAQuarterOrAFortiethWhenFine) {
  struct Case {
    float dy; // layout units, down
    uint32_t modifiers;
    double change;
  };
  const Case cases[] = {
      {-100.f, 0, 0.25},
      {-100.f, hostwindow::kModShift, 0.025},
      {-100.f, hostwindow::kModControl, 0.025},
      {100.f, 0, -0.25},
      {100.f, hostwindow::kModShift, -0.025},
      {-40.f, 0, 0.1},
  };
  for (const Case& c : cases) {
    Start(0.5);
    Drag(c.dy, c.modifiers);
    EXPECT_NEAR(knob->GetValue(), 0.5 + c.change, 1e-9) << c.dy << " " << c.modifiers;
    EXPECT_NEAR(delegate.GetParam(0)->GetNormalized(), 0.5 + c.change, 1e-9);
  }
}

// Ten moves of 10 units each give 0.025 per move. The parameter and the action must see every
// intermediate value, 0.025 through 0.25, not just the last.
TEST_F(KnobDrag, EveryStepReachesTheParameterAndTheAction) {
  Start(0.0);
  Drag(-100.f, 0, 10);
  ASSERT_EQ(delegate.fromUI.size(), 10u);
  ASSERT_EQ(actions.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(delegate.fromUI[i].first, 0);
    EXPECT_NEAR(delegate.fromUI[i].second, 0.025 * (i + 1), 1e-9);
    EXPECT_NEAR(actions[i], 0.025 * (i + 1), 1e-9);
  }
}

// The full range spans 400 units, four knob heights. Starting at 0.9, dragging 419 units up would
// pass 1.0 and clamps there. The next 10 units down take off 0.025 at once, so overshoot is not
// stored. The parameter's real value also reaches its minimum of 0.
TEST_F(KnobDrag, ValueStopsAtTheEndsAndTurnsBackAtOnce) {
  Start(0.9);
  View().MouseDown(165.f, 119.f, 0);
  View().MouseDrag(165.f, -300.f, 0); // far past the top
  EXPECT_DOUBLE_EQ(knob->GetValue(), 1.0);
  View().MouseDrag(165.f, -290.f, 0); // ten units back down: no slack to take up
  EXPECT_NEAR(knob->GetValue(), 1.0 - 10.0 / 400.0, 1e-9);
  View().MouseDrag(165.f, 900.f, 0);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.0);
  EXPECT_DOUBLE_EQ(delegate.GetParam(0)->Value(), 0.0);
  View().MouseUp(165.f, 900.f, 0);
}

TEST_F(KnobDrag, DragsScaleWithTheViewInLayoutUnits) {
  // At scale 2 the knob's centre is at pixel (330, 238), and moving to y = 38 is 200 pixels, so
  // 100 layout units and a 0.25 change.
  graphics.Resize(240, 657, 2.f, true);
  Start(0.0);
  // 200 pixels at scale 2 are 100 layout units: one knob height.
  View().MouseDown(330.f, 238.f, 0);
  View().MouseDrag(330.f, 38.f, 0);
  View().MouseUp(330.f, 38.f, 0);
  EXPECT_NEAR(knob->GetValue(), 0.25, 1e-9);
}

// One wheel step moves 0.01, and with Shift 0.001, so 0.5 + 0.01 - 0.003 = 0.507. A hundred steps
// clamp at 1. Each wheel event over the knob fires one action; the one at (5, 5) lies outside
// every control and fires none.
TEST_F(KnobDrag, WheelStepsAreOneHundredthOrOneThousandthWhenFine) {
  Start(0.5);
  View().MouseWheel(165.f, 119.f, 1.f, 0);
  EXPECT_NEAR(knob->GetValue(), 0.51, 1e-12);
  View().MouseWheel(165.f, 119.f, -3.f, hostwindow::kModShift);
  EXPECT_NEAR(knob->GetValue(), 0.507, 1e-12);
  View().MouseWheel(165.f, 119.f, 100.f, 0);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 1.0);
  EXPECT_EQ(actions.size(), 3u);
  View().MouseWheel(5.f, 5.f, 1.f, 0); // beside the knob
  EXPECT_EQ(actions.size(), 3u);
}

// Values from the delegate move the knob without running its action. While the mouse is down they
// are ignored. Dragging 10 units up from the held 0.3 gives 0.325, and only that move fires an
// action.
TEST_F(KnobDrag, HostValuesMoveTheKnobWithoutTheActionButNotWhileItIsHeld) {
  graphics.SetControlValuesFromDelegate(0, 0.3);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.3);
  EXPECT_TRUE(actions.empty());

  View().MouseDown(165.f, 119.f, 0);
  graphics.SetControlValuesFromDelegate(0, 0.9);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.3); // the user's hand wins
  View().MouseDrag(165.f, 109.f, 0);
  EXPECT_NEAR(knob->GetValue(), 0.325, 1e-9);
  View().MouseUp(165.f, 109.f, 0);
  graphics.SetControlValuesFromDelegate(0, 0.9);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.9);
  EXPECT_EQ(actions.size(), 1u);
}

// Each frame is 200 pixel rows, 100 layout units at scale 2, and the knob's top-left lands at
// pixel (230, 138) in a 480-wide frame. Cairo's ARGB32 words keep alpha in the top byte and red,
// green and blue below. Only fully opaque strip pixels are compared, because there premultiplied
// and straight colour agree and nothing is blended. Every third pixel is sampled.
TEST_F(KnobDrag, DrawsTheFrameOfItsValue) {
  // At scale 2 the strip's pixels land one to one; the knob's frame must be
  // the strip's frame for the value wherever the strip is opaque.
  graphics.Resize(240, 657, 2.f, true);
  const IBitmap& strip = knob->GetBitmap();
  ASSERT_TRUE(strip.IsValid());
  auto* surface = strip.GetAPIBitmap()->GetSurface();
  const uint8_t* stripData = cairo_image_surface_get_data(surface);
  const int stripStride = cairo_image_surface_get_stride(surface);
  for (const auto& [value, frame] :
       {std::pair{0.0, 0}, {0.0099, 0}, {0.01, 1}, {0.5, 25}, {1.0, 50}}) {
    knob->SetValueFromDelegate(value);
    ASSERT_EQ(knob->FrameIndex(), frame);
    const std::vector<uint8_t> rgba = ReadFrame(View());
    int compared = 0;
    for (int y = 0; y < 200; y += 3) {
      for (int x = 0; x < 200; x += 3) {
        const auto* p =
            reinterpret_cast<const uint32_t*>(stripData + (frame * 200 + y) * stripStride);
        const uint32_t pixel = p[x];
        if ((pixel >> 24) != 255) continue; // blended with the background there
        const uint8_t* drawn = &rgba[(static_cast<size_t>(138 + y) * 480 + 230 + x) * 4];
        ASSERT_EQ(drawn[0], (pixel >> 16) & 0xFF) << value << " at " << x << "," << y;
        ASSERT_EQ(drawn[1], (pixel >> 8) & 0xFF);
        ASSERT_EQ(drawn[2], pixel & 0xFF);
        ++compared;
      }
    }
    EXPECT_GT(compared, 1000) << value;
  }
}

// Bypass starts at 1, and each click toggles it, giving 0, 1, 0 in both the control and the
// parameter. The final press makes four actions, so the press itself toggles, while the drag and
// release add none.
TEST_F(BitmapControls, SwitchClicksToggleBetweenItsTwoStates) {
  auto* button = graphics.AttachControl(
      new IBSwitchControl(40.f, 312.f, graphics.LoadBitmap("BUTTON.png", 2), 2));
  int actions = 0;
  button->SetActionFunction([&](IControl*) { ++actions; });
  graphics.SendCurrentParamValuesToControls();
  EXPECT_DOUBLE_EQ(button->GetValue(), 1.0); // "Bypass" defaults to 1
  for (const double expected : {0.0, 1.0, 0.0}) {
    View().MouseDown(63.f, 335.f, 0);
    View().MouseUp(63.f, 335.f, 0);
    EXPECT_DOUBLE_EQ(button->GetValue(), expected);
    EXPECT_DOUBLE_EQ(delegate.GetParam(2)->Value(), expected);
  }
  EXPECT_EQ(actions, 3);
  EXPECT_EQ(delegate.fromUI.size(), 3u);
  // A drag over the switch changes nothing more.
  View().MouseDown(63.f, 335.f, 0);
  View().MouseDrag(63.f, 200.f, 0);
  View().MouseUp(63.f, 200.f, 0);
  EXPECT_EQ(actions, 4);
}

// A three-frame switch with no parameter starts at 0 and steps by 1 / (3 - 1) = 0.5 per click.
// After 1.0 it wraps to 0.0.
TEST_F(BitmapControls, SwitchWithMoreStatesStepsThroughThemAndWrapsAround) {
  dir.Write("THREE.png", MakePNG(10, 30));
  auto* button =
      graphics.AttachControl(new IBSwitchControl(0.f, 0.f, graphics.LoadBitmap("THREE.png", 3)));
  std::vector<double> seen;
  for (int i = 0; i < 4; ++i) {
    View().MouseDown(5.f, 5.f, 0);
    View().MouseUp(5.f, 5.f, 0);
    seen.push_back(button->GetValue());
  }
  EXPECT_EQ(seen, (std::vector<double>{0.5, 1.0, 0.0, 0.5}));
}

// The background is attached after another control yet ends up as control 0, with no parameter,
// one frame and the full 240 by 657 layout. The sampled pixel (15, 400) is indexed with a
// 240-pixel row, and its colour is checked within a tolerance and must be fully opaque.
TEST_F(BitmapControls, BackgroundComesFirstAndCoversTheEditor) {
  graphics.AttachControl(new TestControl(IRECT(0, 0, 10, 10)));
  graphics.AttachBackground("BG.png");
  auto* background = dynamic_cast<IBitmapControl*>(graphics.GetControl(0));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetRECT(), IRECT(0, 0, 240, 657));
  EXPECT_EQ(background->GetParamIdx(), kNoParameter);
  EXPECT_EQ(background->GetBitmap().N(), 1);
  EXPECT_EQ(graphics.NControls(), 2);
  // The panel's slate blue shows where nothing else is drawn.
  const std::vector<uint8_t> rgba = ReadFrame(View());
  const uint8_t* p = &rgba[(static_cast<size_t>(400) * 240 + 15) * 4];
  EXPECT_NEAR(p[0], 47, 12);
  EXPECT_NEAR(p[1], 61, 12);
  EXPECT_NEAR(p[2], 74, 12);
  EXPECT_EQ(p[3], 255);
}

} // namespace
