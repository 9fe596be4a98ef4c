// The value bubble: its size and place, its look, its timing on the editor's
// clock, and which bubble shows when several pointers are about.

#include "ControlsFixture.h"
#include "IBKnobControl.h"
#include "IBubbleControl.h"

using namespace murvtest;

namespace {

const IRECT kMinimum(0, 0, 50, 20);

class Bubble : public ControlsTest {
protected:
  void SetUp() override {
    graphics.LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
    graphics.AttachBubbleControl(DEFAULT_TEXT);
    bubble = dynamic_cast<IBubbleControl*>(graphics.GetBubbleControl(0));
    ASSERT_NE(bubble, nullptr);
    knob = graphics.AttachControl(new TestControl(IRECT(115, 69, 215, 169), 0));
    other = graphics.AttachControl(new TestControl(IRECT(115, 283, 215, 383), 1));
  }

  void ShowAbove(IControl* control, const char* text) {
    const IRECT& r = control->GetRECT();
    graphics.ShowBubbleControl(control, r.MW(), r.T, text, EDirection::Vertical, kMinimum);
  }

  // Advances the clock to `ms` after its start.
  void At(double ms) { graphics.AdvanceClock(ms - graphics.GetClockMs()); }

  IBubbleControl* bubble = nullptr;
  IControl* knob = nullptr;
  IControl* other = nullptr;
};

TEST_F(Bubble, AttachedWithTheStyleWhiteFillBlackOutlineAndRoundness) {
  EXPECT_EQ(graphics.NBubbleControls(), 1);
  EXPECT_EQ(bubble->GetFillColor(), COLOR_WHITE);
  EXPECT_EQ(bubble->GetStrokeColor(), COLOR_BLACK);
  EXPECT_FLOAT_EQ(bubble->GetRoundness(), 5.f);
  EXPECT_STREQ(bubble->GetTextStyle().mFont, "Roboto-Regular");
  EXPECT_FLOAT_EQ(bubble->GetTextStyle().mSize, 14.f);
  EXPECT_FALSE(bubble->IsShowing());
  IText large(30.f, COLOR_RED);
  graphics.AttachBubbleControl(large); // every call adds one
  ASSERT_EQ(graphics.NBubbleControls(), 2);
  EXPECT_FLOAT_EQ(dynamic_cast<IBubbleControl*>(graphics.GetBubbleControl(1))->GetTextStyle().mSize,
                  30.f);
}

TEST_F(Bubble, PlacementAboveBelowBesideAndLeft) {
  struct Case {
    const char* what;
    IRECT caller;
    float x, y;
    EDirection dir;
    IRECT whole;
    IRECT body;
    float tipX, tipY;
  };
  const Case cases[] = {
      {"above the Amount knob", IRECT(115, 69, 215, 169), 165, 69, EDirection::Vertical,
       IRECT(125, 29, 205, 69), IRECT(135, 39, 195, 59), 165, 69},
      {"top exactly at the edge stays above", IRECT(0, 40, 50, 90), 25, 40, EDirection::Vertical,
       IRECT(-15, 0, 65, 40), IRECT(-5, 10, 55, 30), 25, 40},
      {"too high: below the caller", IRECT(10, 20, 110, 60), 60, 20, EDirection::Vertical,
       IRECT(20, 60, 100, 100), IRECT(30, 70, 90, 90), 60, 60},
      {"right of the caller", IRECT(10, 100, 60, 150), 60, 125, EDirection::Horizontal,
       IRECT(60, 105, 140, 145), IRECT(70, 115, 130, 135), 60, 125},
      {"right edge exactly 15 inside stays right", IRECT(95, 100, 145, 150), 145, 125,
       EDirection::Horizontal, IRECT(145, 105, 225, 145), IRECT(155, 115, 215, 135), 145, 125},
      {"too far right: left of the caller", IRECT(150, 100, 200, 150), 200, 125,
       EDirection::Horizontal, IRECT(70, 105, 150, 145), IRECT(80, 115, 140, 135), 150, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    knob->SetRECT(c.caller);
    graphics.ShowBubbleControl(knob, c.x, c.y, "5.0", c.dir, kMinimum);
    EXPECT_EQ(bubble->GetRECT(), c.whole);
    EXPECT_EQ(bubble->GetBodyBounds(), c.body);
    EXPECT_FLOAT_EQ(bubble->GetTipX(), c.tipX);
    EXPECT_FLOAT_EQ(bubble->GetTipY(), c.tipY);
    EXPECT_EQ(bubble->GetText(), "5.0");
  }
}

TEST_F(Bubble, ContentGrowsWithTheTextAndTheMinimum) {
  IRECT textBox;
  const float width = graphics.MeasureText(DEFAULT_TEXT, "-18.0 dB and far more text", textBox);
  ASSERT_GT(width, 60.f); // the font is loaded
  graphics.ShowBubbleControl(knob, 165, 300, "-18.0 dB and far more text", EDirection::Vertical,
                             kMinimum);
  EXPECT_FLOAT_EQ(bubble->GetBodyBounds().W(), width + 10.f);
  EXPECT_FLOAT_EQ(bubble->GetBodyBounds().H(), 20.f);
  // A taller minimum, as the framework's own action asks for: 10 units more.
  graphics.ShowBubbleControl(knob, 165, 69, "5.0", EDirection::Vertical, IRECT(0, 0, 50, 30));
  EXPECT_EQ(bubble->GetRECT(), IRECT(125, 19, 205, 69));
}

TEST_F(Bubble, LooksWhiteWithABlackOutlineAndItsText) {
  ShowAbove(knob, "5.0");
  At(300); // fully faded in
  const std::vector<uint8_t> rgba = ReadFrame(View());
  auto pixel = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * 240 + x) * 4]; };
  // Body (135, 39, 195, 59): white inside, away from the text.
  for (const auto& [x, y] : {std::pair{140, 45}, {190, 55}, {165, 42}}) {
    EXPECT_GT(pixel(x, y)[0], 235) << x << "," << y;
    EXPECT_GT(pixel(x, y)[3], 235);
  }
  // The outline on the body's left edge, and the pointer's dark sides.
  EXPECT_LT(pixel(135, 49)[0], 40);
  EXPECT_GT(pixel(135, 49)[3], 200);
  EXPECT_GT(pixel(165, 62)[0], 200); // inside the pointer
  // Some dark text near the middle.
  int dark = 0;
  for (int y = 42; y < 57; ++y)
    for (int x = 150; x < 180; ++x)
      if (pixel(x, y)[0] < 80 && pixel(x, y)[3] > 200) ++dark;
  EXPECT_GT(dark, 20);
  // Outside the bubble nothing was drawn (no background here), beyond the shadow.
  EXPECT_EQ(pixel(100, 45)[3], 0);
}

TEST_F(Bubble, FadesInHoldsAndFadesOutOverOnePointFourSeconds) {
  ShowAbove(knob, "5.0");
  EXPECT_EQ(bubble->GetPhase(), IBubbleControl::EPhase::FadingIn);
  EXPECT_EQ(bubble->GetOpacity(), 0.f);
  struct Step {
    double ms;
    IBubbleControl::EPhase phase;
    float opacity;
  };
  using P = IBubbleControl::EPhase;
  // Frame ticks come every 1/60 s; what is seen is what the last tick set,
  // so each step lies a little past a tick.
  const Step steps[] = {
      {100, P::FadingIn, 0.475f}, {190, P::FadingIn, 0.87f},    {220, P::Holding, 0.95f},
      {1190, P::Holding, 0.95f},  {1305, P::FadingOut, 0.475f}, {1390, P::FadingOut, 0.08f},
      {1420, P::Hidden, 0.f},
  };
  for (const Step& step : steps) {
    At(step.ms);
    EXPECT_EQ(bubble->GetPhase(), step.phase) << step.ms;
    EXPECT_NEAR(bubble->GetOpacity(), step.opacity, 0.08f) << step.ms;
  }
  EXPECT_TRUE(bubble->IsHidden());
  EXPECT_EQ(bubble->GetCaller(), nullptr);
}

TEST_F(Bubble, ChangesWhileShowingReplaceTheTextButNotTheTiming) {
  ShowAbove(knob, "5.0");
  At(1000);
  ShowAbove(knob, "5.1");
  EXPECT_EQ(bubble->GetText(), "5.1");
  EXPECT_EQ(bubble->GetPhase(), IBubbleControl::EPhase::Holding);
  At(1300);
  EXPECT_EQ(bubble->GetPhase(), IBubbleControl::EPhase::FadingOut);
  ShowAbove(knob, "5.2"); // during the fade-out: the text changes, the fade goes on
  EXPECT_EQ(bubble->GetText(), "5.2");
  At(1320);
  EXPECT_EQ(bubble->GetPhase(), IBubbleControl::EPhase::FadingOut);
  EXPECT_LT(bubble->GetOpacity(), 0.475f);
  At(1420);
  EXPECT_FALSE(bubble->IsShowing());
  // Once hidden, the next change starts a fresh fade-in.
  ShowAbove(knob, "5.3");
  EXPECT_EQ(bubble->GetPhase(), IBubbleControl::EPhase::FadingIn);
  At(1520);
  EXPECT_NEAR(bubble->GetOpacity(), 0.475f, 0.08f);
}

TEST_F(Bubble, AnotherControlMovesTheSameBubble) {
  ShowAbove(knob, "5.0");
  At(500);
  ShowAbove(other, "50 %");
  EXPECT_EQ(graphics.NBubbleControls(), 1);
  EXPECT_EQ(bubble->GetCaller(), other);
  EXPECT_EQ(bubble->GetRECT(), IRECT(125, 243, 205, 283));
  EXPECT_EQ(bubble->GetPhase(), IBubbleControl::EPhase::Holding);
}

TEST_F(Bubble, StaysWhileAPointerHoldsTheCallerAndLooksAgainEveryFifthOfASecond) {
  View().MouseDown(165, 119, 0); // the pointer holds the knob
  ShowAbove(knob, "5.0");
  At(1300);
  EXPECT_EQ(bubble->GetPhase(), IBubbleControl::EPhase::Holding); // 1200: still held
  View().MouseUp(165, 119, 0);
  At(1399);
  EXPECT_EQ(bubble->GetPhase(), IBubbleControl::EPhase::Holding); // until the look at 1400
  At(1500);
  EXPECT_EQ(bubble->GetPhase(), IBubbleControl::EPhase::FadingOut);
  EXPECT_NEAR(bubble->GetOpacity(), 0.475f, 0.08f);
  At(1620);
  EXPECT_FALSE(bubble->IsShowing());
}

TEST_F(Bubble, NothingShowsWithoutABubbleControlOrCaller) {
  graphics.ShowBubbleControl(nullptr, 10, 10, "x", EDirection::Vertical, kMinimum);
  EXPECT_FALSE(bubble->IsShowing());
  graphics.RemoveAllControls();
  auto* lone = graphics.AttachControl(new TestControl(IRECT(0, 0, 10, 10)));
  graphics.ShowBubbleControl(lone, 5, 0, "x", EDirection::Vertical, kMinimum); // no crash
  EXPECT_EQ(graphics.NBubbleControls(), 0);
}

// Several fingers on a touch screen: pointer identifiers come with the events.
class TouchBubbles : public Bubble {
protected:
  void SetUp() override {
    Bubble::SetUp();
    graphics.AttachBubbleControl(DEFAULT_TEXT);
    second = dynamic_cast<IBubbleControl*>(graphics.GetBubbleControl(1));
    graphics.EnableMultiTouch(true);
  }

  static IMouseMod Touch(int id) {
    IMouseMod mod(true);
    mod.touchID = id;
    return mod;
  }

  IBubbleControl* second = nullptr;
};

TEST_F(TouchBubbles, EachPointerGetsItsOwnBubbleInTurn) {
  graphics.OnMouseDown(165, 119, Touch(7));
  ShowAbove(knob, "5.0");
  EXPECT_EQ(bubble->GetCaller(), knob);
  EXPECT_EQ(bubble->GetTouchID(), 7);
  graphics.OnMouseDown(165, 333, Touch(9));
  ShowAbove(other, "50 %");
  EXPECT_EQ(second->GetCaller(), other);
  EXPECT_EQ(second->GetTouchID(), 9);
  // Pointer 7 again: the bubble already showing for it.
  ShowAbove(knob, "5.1");
  EXPECT_EQ(bubble->GetText(), "5.1");
  EXPECT_EQ(second->GetText(), "50 %");
  EXPECT_EQ(graphics.GetTouchIdentifiers(knob), std::vector<int>{7});
}

TEST_F(TouchBubbles, NoBubbleUnlessExactlyOnePointerHoldsTheCaller) {
  ShowAbove(knob, "5.0"); // a wheel step: nothing holds the knob
  EXPECT_FALSE(bubble->IsShowing());
  EXPECT_FALSE(second->IsShowing());
  graphics.OnMouseDown(165, 119, Touch(1));
  graphics.OnMouseDown(166, 120, Touch(2)); // two fingers on one knob
  ShowAbove(knob, "5.0");
  EXPECT_FALSE(bubble->IsShowing());
  graphics.OnMouseUp(166, 120, Touch(2));
  ShowAbove(knob, "5.0");
  EXPECT_TRUE(bubble->IsShowing());
}

TEST_F(TouchBubbles, WithoutMultiTouchTheFirstBubbleShowsForAnyChange) {
  graphics.EnableMultiTouch(false);
  ShowAbove(knob, "5.0");
  EXPECT_TRUE(bubble->IsShowing());
  EXPECT_FALSE(second->IsShowing());
}

} // namespace
