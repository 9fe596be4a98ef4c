// MURV's layout: the controls, their places, pictures, parameters and
// actions, the resizer and the bubble, at every open.

#include <cstdlib>
#include <filesystem>

#include "IBKnobControl.h"
#include "IBSwitchControl.h"
#include "ICornerResizerControl.h"
#include "MURVEditorFixture.h"
#include "host/EditorGestures.h"
#include "plugin/ShowBubbleActions.h"

#ifdef OS_WIN
#include "WinApi.h"
#endif

using namespace murvtest;

namespace {

using ActionPtr = void (*)(IControl*);

// std::function::target gives the stored function pointer only when the callable is exactly a
// void(*)(IControl*). A lambda or any other callable yields null, so comparing the result with a
// function's address fails.
ActionPtr ActionOf(const IControl& control) {
  const ActionPtr* target = control.GetActionFunction().target<ActionPtr>();
  return target ? *target : nullptr;
}

class MURVLayout : public MURVEditor {
protected:
  // What every run of the layout leaves on the context.
  void ExpectTheLayout() {
    IGraphics& g = G();
    // The background plus one control for each of the five spots.
    ASSERT_EQ(g.NControls(), 6);
    auto* background = dynamic_cast<IBitmapControl*>(g.GetControl(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetRECT(), IRECT(0, 0, 240, 657));
    EXPECT_EQ(background->GetParamIdx(), kNoParameter);
    EXPECT_EQ(background->GetBitmap().GetResourceName(), "BG.png");

    struct Row {
      const char* picture;
      int frames;
      bool knob;
    };
    // Rows follow the order of LayoutSpots(); row i is checked against control i + 1, because
    // index 0 is the background.
    const Row rows[] = {{"SKNOB.png", 51, true},
                        {"SKNOB.png", 51, true},
                        {"SKNOB.png", 51, true},
                        {"BKNOB.png", 51, true},
                        {"BUTTON.png", 2, false}};
    for (int i = 0; i < 5; ++i) {
      const ControlSpot& spot = LayoutSpots()[static_cast<size_t>(i)];
      SCOPED_TRACE(spot.name);
      auto* control = dynamic_cast<IBitmapControl*>(g.GetControl(i + 1));
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->GetRECT(), spot.rect);
      EXPECT_EQ(control->GetParamIdx(), spot.paramIdx);
      EXPECT_EQ(control->GetTag(), kNoTag);
      EXPECT_STREQ(control->GetGroup(), "");
      EXPECT_EQ(control->GetBitmap().GetResourceName(), rows[i].picture);
      EXPECT_EQ(control->GetBitmap().N(), rows[i].frames);
      EXPECT_FALSE(control->GetBitmap().GetFramesAreHorizontal());
      if (rows[i].knob) {
        auto* knob = dynamic_cast<IBKnobControl*>(control);
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->GetDirection(), EDirection::Vertical);
        // A fixed gearing of 4.0; a different value changes how far a drag turns the knob.
        EXPECT_EQ(knob->GetGearing(), 4.0);
        EXPECT_EQ(ActionOf(*knob), &ShowBubbleVerticalActionFuncSTD);
      } else {
        EXPECT_NE(dynamic_cast<IBSwitchControl*>(control), nullptr);
        // The switch must carry this exact function pointer, not a lambda, or ActionOf gives null.
        EXPECT_EQ(ActionOf(*control), &EmptyClickActionFunc);
      }
    }

    auto* resizer = dynamic_cast<ICornerResizerControl*>(g.GetCornerResizer());
    ASSERT_NE(resizer, nullptr);
    // The corner is 20 pixels wide, taken back into layout units; at scale 2 the side is 10,
    // giving IRECT(230, 647, 240, 657).
    const float side = 20.f / g.GetDrawScale();
    EXPECT_EQ(resizer->GetRECT(), IRECT(240 - side, 657 - side, 240, 657));
    EXPECT_EQ(g.GetResizerMode(), EUIResizerMode::Scale);
    // Resizing scales the existing controls rather than laying them out again;
    // ResizingNeverLaysOutAgain depends on this.
    EXPECT_FALSE(g.GetLayoutOnResize());

    ASSERT_EQ(g.NBubbleControls(), 1);
    auto* bubble = dynamic_cast<IBubbleControl*>(g.GetBubbleControl(0));
    ASSERT_NE(bubble, nullptr);
    EXPECT_STREQ(bubble->GetTextStyle().mFont, DEFAULT_TEXT.mFont);
    EXPECT_EQ(bubble->GetTextStyle().mSize, DEFAULT_TEXT.mSize);
    EXPECT_EQ(bubble->GetTextStyle().mFGColor, COLOR_BLACK);
    EXPECT_EQ(bubble->GetFillColor(), COLOR_WHITE);
    EXPECT_EQ(bubble->GetStrokeColor(), COLOR_BLACK);
    EXPECT_EQ(bubble->GetRoundness(), 5.f);

    EXPECT_TRUE(g.MouseOverEnabled());
    // Multi-touch is on exactly when the platform reports support for it.
    EXPECT_EQ(g.MultiTouchEnabled(), g.PlatformSupportsMultiTouch());
  }
};

TEST_F(MURVLayout, FirstOpen) {
  editor.Open();
  ExpectTheLayout();
  EXPECT_FALSE(G().PlatformSupportsMultiTouch()); // no digitizer on either
  // The controls show the parameters' values from the start.
  EXPECT_EQ(ControlOf(kArea)->GetValue(), 0.5);
  // Values are normalised, so 1.0 is the top of each parameter's range.
  EXPECT_EQ(ControlOf(kMix)->GetValue(), 1.0);
  EXPECT_EQ(ControlOf(kBypass)->GetValue(), 1.0);
}

// `murv-host editor` aims its gestures at a table of control middles of its
// own: each must be a point where a press lands on the control bound to that
// parameter in the layout the editor builds, and the table must name exactly
// the parameters that have a control.
TEST_F(MURVLayout, TheHostAimsAtTheControlOfEachParameter) {
  editor.Open();
  IGraphics& g = G();
  int aimed = 0;
  for (int paramIdx = 0; paramIdx < Plug().NParams(); ++paramIdx) {
    const std::string name = Plug().GetParam(paramIdx)->GetName();
    SCOPED_TRACE(name);
    IControl* bound = nullptr;
    // If several controls shared a parameter, the last one would be kept.
    for (int i = 0; i < g.NControls(); ++i)
      if (g.GetControl(i)->GetParamIdx() == paramIdx) bound = g.GetControl(i);
    murvhost::EditorPoint point;
    const bool hasPoint = murvhost::EditorControlPoint(name, &point);
    // A parameter has a point in the host's table exactly when the layout binds a control to it.
    EXPECT_EQ(hasPoint, bound != nullptr);
    if (!hasPoint || !bound) continue;
    ++aimed;
    EXPECT_TRUE(bound->GetRECT().Contains(point.x, point.y)) << point.x << ", " << point.y;
    // Being inside the rectangle is not enough: the press must also find this control through hit
    // testing.
    EXPECT_EQ(g.GetMouseControl(point.x, point.y, false), bound);
  }
  // Five parameters have controls, one for each spot.
  EXPECT_EQ(aimed, 5);
}

TEST_F(MURVLayout, CloseAndReopenAtTheRememberedScale) {
  editor.Open();
  G().Resize(240, 657, 1.5f, true);
  editor.Close();
  editor.Open();
  // The scale set before closing is used again by the next open.
  EXPECT_FLOAT_EQ(G().GetDrawScale(), 1.5f);
  ExpectTheLayout(); // rectangles in layout units whatever the scale
}

TEST_F(MURVLayout, OpenWhileOpenRebuildsEveryControlOnce) {
  editor.Open();
  IGraphics* g = Plug().GetUI();
  murvhost::HostParent secondParent;
  Plug().OpenWindow(&secondParent);
  // Opening while already open keeps the same graphics context and builds its controls again.
  EXPECT_EQ(Plug().GetUI(), g);
  EXPECT_EQ(editor.Child(), nullptr); // the old view went
  ExpectTheLayout();
  Plug().CloseWindow();
}

TEST_F(MURVLayout, ResizingNeverLaysOutAgain) {
  editor.Open();
  const IControl* knob = ControlOf(kAmount);
  G().Resize(240, 657, 2.f, true);
  EXPECT_EQ(G().NControls(), 6);
  // The same pointer shows the control was not rebuilt by the resize.
  EXPECT_EQ(ControlOf(kAmount), knob);
  EXPECT_EQ(knob->GetRECT(), SpotOf(kAmount).rect);
}

#ifdef OS_MAC
TEST_F(MURVLayout, AMissingPictureLeavesItsControlOut) {
  // A home folder whose shared resources lack the big knob.
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const std::filesystem::path resources = std::filesystem::path(home) / "Music/MURV/Resources";
  const std::filesystem::path kept = resources.parent_path() / "BKNOB@2x.png.away";
  std::filesystem::rename(resources / "BKNOB@2x.png", kept);
  editor.Open();
  // The file goes back right after the open and before any assertion, so a failing check cannot
  // leave the shared folder without it.
  std::filesystem::rename(kept, resources / "BKNOB@2x.png");
  // The background plus the four controls whose pictures were found.
  ASSERT_EQ(G().NControls(), 5);
  for (int i = 0; i < G().NControls(); ++i)
    EXPECT_NE(G().GetControl(i)->GetParamIdx(), kVolume);
  // With the big knob missing, the switch moves up to index 4.
  EXPECT_EQ(G().GetControl(4)->GetParamIdx(), kBypass);
  // The rest works as ever.
  Drag(kAmount, -100.f);
  EXPECT_NEAR(Plug().GetParam(kAmount)->Value(), 2.5, 1e-9);
}
#endif

#ifdef OS_WIN
TEST_F(MURVLayout, MultiTouchFollowsTheDigitizer) {
  struct Digitizer {
    // The metric is set for this test only; the destructor clears it on any exit from the test,
    // including an early return from a failed ASSERT.
    Digitizer() { SetSystemMetric(SM_DIGITIZER, NID_MULTI_INPUT | NID_READY); }
    ~Digitizer() { SetSystemMetric(SM_DIGITIZER, 0); }
  } digitizer;
  editor.Open();
  EXPECT_TRUE(G().MultiTouchEnabled());
  ExpectTheLayout();
}
#endif

} // namespace
