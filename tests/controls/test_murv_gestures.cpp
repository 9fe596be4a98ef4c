// Gestures in MURV's editor: what the parameter, the host and the plug-in's
// control values see of knob drags and switch clicks, and the corner handle.

#include <cmath>

#include "IBitmapControl.h"
#include "MURVEditorFixture.h"

using namespace murvtest;

namespace {

class MURVGestures : public MURVEditor {
protected:
  void SetUp() override {
    editor.Open();
    automation.ClearEvents();
  }
};

TEST_F(MURVGestures, DraggingAKnobHeightMovesAQuarterOrAFortieth) {
  struct Case {
    int paramIdx;
    float dy; // down, in units of the knob's height
    uint32_t modifiers;
    double change;
  };
  const Case cases[] = {
      {kArea, -1.f, 0, 0.25},
      {kArea, -1.f, hostwindow::kModShift, 0.025},
      {kArea, -1.f, hostwindow::kModControl, 0.025},
      {kArea, 1.f, 0, -0.25},
      {kVolume, -1.f, 0, 0.25},
      {kVolume, 1.f, hostwindow::kModShift, -0.025},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SpotOf(c.paramIdx).name);
    const double start = Plug().GetParam(c.paramIdx)->GetNormalized();
    Drag(c.paramIdx, c.dy * SpotOf(c.paramIdx).rect.H(), c.modifiers);
    EXPECT_NEAR(Plug().GetParam(c.paramIdx)->GetNormalized(), start + c.change, 1e-9);
    EXPECT_NEAR(ControlOf(c.paramIdx)->GetValue(), start + c.change, 1e-9);
  }
}

TEST_F(MURVGestures, EveryDragStepReachesTheParameterTheHostAndTheControlValue) {
  Press(kAmount);
  for (int step = 1; step <= 8; ++step) {
    DragFromPress(kAmount, -12.5f * step, 0, 1); // 12.5 units: 1/32 of the range
    const double amount = 10.0 * step / 32.0;
    EXPECT_NEAR(Plug().GetParam(kAmount)->Value(), amount, 1e-9) << step;
    EXPECT_EQ(Plug().mAmountTarget.load(), Plug().GetParam(kAmount)->Value() / 10.5) << step;
    const std::vector<double> host = HostSetValues("1");
    ASSERT_EQ(host.size(), static_cast<size_t>(step));
    EXPECT_NEAR(host.back(), step / 32.0, 1e-9);
  }
  Release(kAmount, -100.f);
}

TEST_F(MURVGestures, KnobValuesStopAtTheEnds) {
  struct Case {
    int paramIdx;
    float dy;
    double value; // in the parameter's own units
    double control;
  };
  const Case cases[] = {
      {kAmount, -1000.f, 10.0, 1.0}, {kAmount, 1000.f, 0.0, 0.0}, {kVolume, -2000.f, 18.0, 1.0},
      {kVolume, 2000.f, -18.0, 0.0}, {kMix, -50.f, 100.0, 1.0}, // already at the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SpotOf(c.paramIdx).name);
    Drag(c.paramIdx, c.dy);
    EXPECT_DOUBLE_EQ(Plug().GetParam(c.paramIdx)->Value(), c.value);
    EXPECT_DOUBLE_EQ(ControlOf(c.paramIdx)->GetValue(), c.control);
  }
  EXPECT_EQ(Plug().mVolumeGain.load(), std::exp(-18.0 * 0.1151292546497));
  EXPECT_EQ(Plug().mMix.load(), 1.0);
}

TEST_F(MURVGestures, ClickingTheSwitchTogglesTheEffect) {
  ASSERT_EQ(Plug().mProcessOn.load(), 1);
  Click(kBypass);
  EXPECT_EQ(Plug().GetParam(kBypass)->Value(), 0.0);
  EXPECT_EQ(Plug().mProcessOn.load(), 0);
  EXPECT_EQ(ControlOf(kBypass)->GetValue(), 0.0);
  EXPECT_EQ(HostSetValues("5"), std::vector<double>{0.0});
  Click(kBypass);
  EXPECT_EQ(Plug().mProcessOn.load(), 1);
  EXPECT_EQ(HostSetValues("5"), (std::vector<double>{0.0, 1.0}));
}

TEST_F(MURVGestures, HostChangesMoveTheControls) {
  ASSERT_EQ(harness.Update("3", 0.25), AAX_SUCCESS);
  EXPECT_EQ(ControlOf(kMix)->GetValue(), 0.25);
  ASSERT_EQ(harness.Update("5", 0.0), AAX_SUCCESS);
  EXPECT_EQ(ControlOf(kBypass)->GetValue(), 0.0);
  // While the user holds a knob, the host does not pull it away.
  Press(kMix);
  harness.Update("3", 0.75);
  EXPECT_EQ(ControlOf(kMix)->GetValue(), 0.25);
  DragFromPress(kMix, -10.f, 0, 1);
  EXPECT_NEAR(ControlOf(kMix)->GetValue(), 0.275, 1e-9);
  Release(kMix, -10.f);
}

TEST_F(MURVGestures, ALetGoControlShowsWhatTheHostSetMeanwhile) {
  struct Case {
    const char* what;
    int paramIdx;
    const char* id;
    float dy; // drag while held, layout units down (0: none)
    double hostValue;
  };
  const Case cases[] = {
      {"knob only pressed", kMix, "3", 0.f, 0.75},
      {"knob dragged, then the host", kVolume, "4", -30.f, 0.2},
      {"switch", kBypass, "5", 0.f, 1.0}, // the press switched it off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IControl* control = ControlOf(c.paramIdx);
    Press(c.paramIdx);
    if (c.dy != 0.f) DragFromPress(c.paramIdx, c.dy, 0, 3);
    const double held = control->GetValue();
    ASSERT_EQ(harness.Update(c.id, c.hostValue), AAX_SUCCESS);
    EXPECT_EQ(control->GetValue(), held); // the user's hand wins while it holds
    Frame();                              // drawn: nothing left to redraw
    ASSERT_FALSE(control->IsDirty());

    Release(c.paramIdx, c.dy);
    const double parameter = Plug().GetParam(c.paramIdx)->GetNormalized();
    EXPECT_NEAR(parameter, c.hostValue, 1e-12);
    EXPECT_EQ(control->GetValue(), parameter);
    EXPECT_TRUE(control->IsDirty());
    EXPECT_EQ(dynamic_cast<IBitmapControl*>(control)->FrameIndex(),
              IBitmapControl::FrameIndexFor(parameter, c.paramIdx == kBypass ? 2 : 51));
  }
}

TEST_F(MURVGestures, AHostChangeWithNothingHeldRedrawsAtOnce) {
  IControl* knob = ControlOf(kArea);
  Frame();
  ASSERT_FALSE(knob->IsDirty());
  ASSERT_EQ(harness.Update("2", 0.9), AAX_SUCCESS);
  EXPECT_EQ(knob->GetValue(), 0.9);
  EXPECT_TRUE(knob->IsDirty());
  EXPECT_EQ(dynamic_cast<IBitmapControl*>(knob)->FrameIndex(), 45);
}

TEST_F(MURVGestures, TheCornerHandleScalesWithoutChangingTheLayout) {
  const IControl* knob = ControlOf(kAmount);
  // Press on the view's last pixel, drag out to one and a half times it.
  View().MouseDown(239.f, 656.f, 0);
  View().MouseDrag(358.5f, 984.f, 0);
  View().MouseUp(358.5f, 984.f, 0);
  EXPECT_NEAR(G().GetDrawScale(), 1.5f, 1e-5f);
  EXPECT_EQ(G().Width(), 240);
  EXPECT_EQ(G().Height(), 657);
  EXPECT_EQ(View().PixelWidth(), 360);
  EXPECT_EQ(View().PixelHeight(), 986);
  EXPECT_EQ(editor.Container().RequestedSize()->horz, 360.f); // the host heard
  EXPECT_EQ(G().NControls(), 6);
  EXPECT_EQ(ControlOf(kAmount), knob);
  EXPECT_EQ(knob->GetRECT(), SpotOf(kAmount).rect);
  EXPECT_EQ(Plug().GetParam(kAmount)->Value(), 0.0); // no parameter moved

  // Gestures still land on the controls at the new scale.
  Drag(kAmount, -100.f);
  EXPECT_NEAR(Plug().GetParam(kAmount)->Value(), 2.5, 1e-9);

  // Double click on the handle: back to 1.
  View().MouseDoubleClick(355.f, 980.f, 0);
  EXPECT_FLOAT_EQ(G().GetDrawScale(), 1.f);
  EXPECT_EQ(View().PixelWidth(), 240);

  View().MouseDown(239.f, 656.f, 0);
  View().MouseDrag(2000.f, 5000.f, 0);
  View().MouseUp(2000.f, 5000.f, 0);
  EXPECT_FLOAT_EQ(G().GetDrawScale(), 2.f);
}

} // namespace
