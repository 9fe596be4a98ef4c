// The value bubble in MURV's editor: the knobs' texts and where the bubble
// stands, which changes show it, its timing, and the multi-touch routing.

#include "MURVEditorFixture.h"

#ifdef OS_WIN
#include "IGraphicsWin.h"
#include "WinApi.h"
#endif

using namespace murvtest;

namespace {

using P = IBubbleControl::EPhase;

// Checks the value bubble inside MURV's opened editor by driving its knobs through drags, wheel
// steps, switch clicks, host updates and direct value sets. After each one it reads back the
// bubble's text, rectangle, tip, phase, opacity and drawn pixels, using the editor's clock. Every
// test opens the editor in SetUp, so the controls and the bubble exist before the first gesture.
// On Windows a second fixture reports a multi-touch digitizer before opening: there a wheel step
// shows no bubble but a drag still does, while elsewhere a wheel step shows it.
class MURVBubble : public MURVEditor {
protected:
  void SetUp() override { editor.Open(); }

  // The change a value entry on the knob makes: a new normalised value, then
  // the knob's user-change path (parameter, host, action).
  std::string TextFor(int paramIdx, double value) {
    IControl* knob = ControlOf(paramIdx);
    knob->SetValue(Plug().GetParam(paramIdx)->ToNormalized(value));
    // Passing true sends the change down the path above; the text is read back at once, with no
    // clock step in between.
    knob->SetDirty(true);
    return Bubble().GetText();
  }
};

TEST_F(MURVBubble, DraggingAmountToFiveShowsItAboveTheKnob) {
  // A knob height (100 units) is a quarter of the range, so 200 units up takes Amount from 0 to
  // half of 10, that is 5.0.
  Drag(kAmount, -200.f);
  ASSERT_DOUBLE_EQ(Plug().GetParam(kAmount)->Value(), 5.0);
  IBubbleControl& bubble = Bubble();
  EXPECT_TRUE(bubble.IsShowing());
  EXPECT_EQ(bubble.GetText(), "5.0");
  EXPECT_EQ(bubble.GetCaller(), ControlOf(kAmount));
  // From the knob (115, 69, 215, 169): tip at its middle 165 and top 69, an 80 by 40 bubble
  // resting on that top edge, and a body inset by 10.
  EXPECT_EQ(bubble.GetRECT(), IRECT(125, 29, 205, 69));
  EXPECT_EQ(bubble.GetBodyBounds(), IRECT(135, 39, 195, 59));
  EXPECT_FLOAT_EQ(bubble.GetTipX(), 165.f);
  EXPECT_FLOAT_EQ(bubble.GetTipY(), 69.f);
}

TEST_F(MURVBubble, TextsOfTheFourKnobs) {
  struct Case {
    int paramIdx;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {kAmount, 0.0, "0.0"},      {kAmount, 5.0, "5.0"},        {kAmount, 10.0, "10.0"},
      {kArea, 0.0, "0 %"},        {kArea, 50.0, "50 %"},        {kArea, 100.0, "100 %"},
      {kArea, 49.5, "50 %"},      {kArea, 49.4, "49 %"},        {kMix, 0.0, "0 %"},
      {kMix, 100.0, "100 %"},     {kVolume, -18.0, "-18.0 dB"}, {kVolume, 0.0, "0.0 dB"},
      {kVolume, 18.0, "18.0 dB"}, {kVolume, -0.04, "-0.0 dB"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextFor(c.paramIdx, c.value), c.text) << SpotOf(c.paramIdx).name << " " << c.value;
}

TEST_F(MURVBubble, EveryKnobsBubbleOpensAboveIt) {
  for (const int paramIdx : {kAmount, kArea, kMix, kVolume}) {
    const IRECT& knob = SpotOf(paramIdx).rect;
    // Setting the current value moves nothing but still runs the change path that shows the
    // bubble.
    TextFor(paramIdx, Plug().GetParam(paramIdx)->Value());
    EXPECT_EQ(Bubble().GetRECT().B, knob.T) << SpotOf(paramIdx).name;
    // A 20-unit body plus 10 above and below.
    EXPECT_EQ(Bubble().GetRECT().H(), 40.f);
    EXPECT_FLOAT_EQ(Bubble().GetTipX(), knob.MW());
  }
}

TEST_F(MURVBubble, HostAutomationMovesAKnobWithoutABubble) {
  // "3" is the host's identifier of the Mix parameter.
  ASSERT_EQ(harness.Update("3", 0.0), AAX_SUCCESS);
  EXPECT_EQ(ControlOf(kMix)->GetValue(), 0.0);
  At(100);
  EXPECT_FALSE(Bubble().IsShowing());
}

TEST_F(MURVBubble, ClickingTheSwitchShowsNone) {
  Click(kBypass);
  ASSERT_EQ(Plug().GetParam(kBypass)->Value(), 0.0);
  At(100);
  EXPECT_FALSE(Bubble().IsShowing());
}

TEST_F(MURVBubble, AWheelStepShowsItForOnePointFourSecondsAndMoreStepsOnlyChangeTheText) {
  // The timing counts from this first step; later steps within the hold only change the text.
  Wheel(kAmount, 1.f);
  EXPECT_EQ(Bubble().GetText(), "0.1");
  At(500);
  Wheel(kAmount, 1.f);
  At(1000);
  Wheel(kAmount, 1.f);
  EXPECT_EQ(Bubble().GetText(), "0.3");
  At(1190);
  EXPECT_EQ(Bubble().GetPhase(), P::Holding);
  At(1390);
  EXPECT_EQ(Bubble().GetPhase(), P::FadingOut);
  At(1420);
  EXPECT_FALSE(Bubble().IsShowing());
}

TEST_F(MURVBubble, ADragKeepsItUntilTheKnobIsLetGo) {
  Press(kVolume);
  DragFromPress(kVolume, -10.f);
  // Still held after three seconds: a held caller keeps the bubble at full hold opacity.
  At(3050);
  EXPECT_EQ(Bubble().GetPhase(), P::Holding);
  EXPECT_NEAR(Bubble().GetOpacity(), 0.95f, 1e-6f);
  Release(kVolume, -10.f);
  // Let go between looks, so the fade-out waits for the look at 3200 and ends by 3420.
  At(3190); // the next look is at 3200
  EXPECT_EQ(Bubble().GetPhase(), P::Holding);
  At(3420);
  EXPECT_FALSE(Bubble().IsShowing());
}

TEST_F(MURVBubble, ItIsDrawnWhiteAboveTheKnob) {
  Drag(kAmount, -200.f);
  std::vector<uint8_t> frame = Frame();
  // At opacity 0 the dark panel shows through.
  EXPECT_LT(PixelAt(frame, 140, 45)[0], 100); // fading in from nothing
  At(300);
  frame = Frame();
  for (const auto& [x, y] : {std::pair{140.f, 45.f}, {190.f, 55.f}, {165.f, 62.f}}) {
    const uint8_t* p = PixelAt(frame, x, y);
    EXPECT_GT(p[0], 230) << x << "," << y;
    EXPECT_GT(p[1], 230);
    EXPECT_GT(p[2], 230);
  }
  At(2000);
  frame = Frame();
  EXPECT_LT(PixelAt(frame, 140, 45)[0], 100); // gone: the panel again
}

#ifdef OS_WIN
// A Windows machine whose digitizer takes several touches at once.
class MURVTouchBubble : public MURVEditor {
protected:
  void SetUp() override {
    // Set before opening, so the context finds multi-touch when it is made; TearDown clears it for
    // later tests.
    SetSystemMetric(SM_DIGITIZER, NID_MULTI_INPUT | NID_READY);
    editor.Open();
  }
  void TearDown() override { SetSystemMetric(SM_DIGITIZER, 0); }
};

TEST_F(MURVTouchBubble, AWheelStepShowsNoneButADragDoes) {
  ASSERT_TRUE(G().MultiTouchEnabled());
  auto* win = dynamic_cast<IGraphicsWin*>(&G());
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->TouchRegistered());
  // No pointer holds the knob during a wheel step, so with multi-touch no bubble shows.
  Wheel(kAmount, 1.f);
  EXPECT_NEAR(Plug().GetParam(kAmount)->Value(), 0.1, 1e-9); // the value moves
  EXPECT_FALSE(Bubble().IsShowing());
  // 40 units is 0.4 of a knob height, so a tenth of the range: 0.1 plus 1.0 gives 1.1.
  Drag(kAmount, -40.f);
  EXPECT_TRUE(Bubble().IsShowing());
  EXPECT_EQ(Bubble().GetText(), "1.1");
}
#else
TEST_F(MURVBubble, WithoutMultiTouchAWheelStepShowsIt) {
  ASSERT_FALSE(G().MultiTouchEnabled());
  // Mix starts at 100 %, and one step down gives 99 %.
  Wheel(kMix, -1.f);
  EXPECT_TRUE(Bubble().IsShowing());
  EXPECT_EQ(Bubble().GetText(), "99 %");
}
#endif

} // namespace
