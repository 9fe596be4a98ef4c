// Opening and closing the editor through the delegate, on the flavour's own
// drawing context.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "TestSupport.h"

using namespace murvtest;

namespace {

// Exercises OpenWindow and CloseWindow on the delegate through EditorDelegate. Its make closure
// counts creations and can throw once. Its layout closure records how many controls and what draw
// scale it found, then adds a corner resizer, a full-size control, the background picture, a
// bubble control and a knob bound to parameter 1. Opening builds a context only when none exists,
// rebuilds the view, runs the layout and then pushes parameter values to the bound controls.
// Closing remembers width, height and scale, and the next open applies them before the layout
// runs.
const std::string kBackground = std::string(MURV_RESOURCES_DIR) + "/BG.png";

// A delegate whose closures make the flavour's context and lay out two
// controls, a bubble and a corner resizer, recording what they saw.
class EditorDelegate : public TestDelegate {
public:
  EditorDelegate() {
    // throwOnMake clears itself before throwing, so only one open fails and the next one builds
    // normally.
    mMakeGraphicsFunc = [this]() -> IGraphics* {
      ++makes;
      if (throwOnMake) {
        throwOnMake = false;
        throw std::runtime_error("no memory");
      }
      return MakeGraphics(*this, 240, 657, 60, 1.f);
    };
    mLayoutFunc = [this](IGraphics* g) {
      ++layouts;
      // Counts what was on the context before this layout added anything; 0 on a reopen shows the
      // old view's controls were removed.
      controlsAtLayout = g->NControls() + g->NBubbleControls() + (g->GetCornerResizer() ? 1 : 0);
      scaleAtLayout = g->GetDrawScale();
      g->AttachCornerResizer(new TestControl(IRECT(220, 637, 240, 657)), EUIResizerMode::Scale,
                             false);
      g->AttachControl(new TestControl(IRECT(0, 0, 240, 657)));
      // Loading the background gives the context exactly one cached picture, which the rebuild
      // test counts.
      g->LoadBitmap(kBackground.c_str());
      g->AttachBubbleControl(new TestControl(IRECT()));
      g->AttachControl(new TestControl(IRECT(25, 177, 125, 277), 1));
    };
  }

  int makes = 0;
  int layouts = 0;
  int controlsAtLayout = -1;
  float scaleAtLayout = 0.f;
  bool throwOnMake = false;
};

TEST(EditorDelegate, FirstOpenMakesAContextAndLaysItOut) {
  RecordingParent parent; // outlives the view attached to it
  EditorDelegate delegate;
  void* view = delegate.OpenWindow(&parent);
  IGraphics* g = delegate.GetUI();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(view, static_cast<void*>(parent.attached));
  EXPECT_EQ(g->Width(), 240);
  EXPECT_EQ(g->Height(), 657);
  EXPECT_EQ(g->FPS(), 60);
  EXPECT_FLOAT_EQ(g->GetDrawScale(), 1.f);
  EXPECT_EQ(parent.attached->PixelWidth(), 240);
  EXPECT_EQ(parent.attached->PixelHeight(), 657);
  EXPECT_EQ(delegate.makes, 1);
  EXPECT_EQ(delegate.layouts, 1);
  EXPECT_EQ(delegate.controlsAtLayout, 0);
  EXPECT_EQ(delegate.uiOpens, 1);
  // Nothing has been remembered yet, so the open tells the parent of no resize.
  EXPECT_TRUE(parent.resized.empty()); // nothing remembered: no resize
  // After the layout every parameter's value went to the bound controls.
  EXPECT_DOUBLE_EQ(g->GetControl(1)->GetValue(), 0.5);
  // The remembered values stay zero until a close stores them.
  EXPECT_EQ(delegate.GetRememberedWidth(), 0);
  EXPECT_EQ(delegate.GetRememberedScale(), 0.f);
}

TEST(EditorDelegate, CloseRemembersSizeAndScaleAndReopenAppliesThemBeforeLayout) {
  RecordingParent parent; // outlives the view attached to it
  EditorDelegate delegate;
  delegate.OpenWindow(&parent);
  // A scale of 1.5 makes the reopened view 240 x 1.5 = 360 pixels wide.
  delegate.GetUI()->Resize(240, 657, 1.5f, true);
  delegate.CloseWindow();
  EXPECT_EQ(delegate.GetUI(), nullptr);
  EXPECT_EQ(delegate.uiCloses, 1);
  EXPECT_EQ(parent.attached, nullptr);
  EXPECT_EQ(parent.detaches, 1);
  EXPECT_EQ(delegate.GetRememberedWidth(), 240);
  EXPECT_EQ(delegate.GetRememberedHeight(), 657);
  EXPECT_FLOAT_EQ(delegate.GetRememberedScale(), 1.5f);
  EXPECT_FALSE(delegate.IsClosing());

  delegate.OpenWindow(&parent);
  EXPECT_EQ(delegate.makes, 2);
  EXPECT_FLOAT_EQ(delegate.scaleAtLayout, 1.5f);
  EXPECT_FLOAT_EQ(delegate.GetUI()->GetDrawScale(), 1.5f);
  EXPECT_EQ(parent.attached->PixelWidth(), 360);
  EXPECT_EQ(delegate.GetUI()->GetControl(1)->GetRECT(), IRECT(25, 177, 125, 277));
}

// OnUIClose calls CloseWindow again while the first close is running, and that inner call is
// ignored. The window was opened with no parent, so the remembered scale is 1.
TEST(EditorDelegate, CloseWhileClosingDoesNothing) {
  EditorDelegate delegate;
  delegate.closeAgainFromOnUIClose = true;
  delegate.OpenWindow(nullptr);
  delegate.CloseWindow();
  EXPECT_EQ(delegate.uiCloses, 1);
  EXPECT_EQ(delegate.GetUI(), nullptr);
  EXPECT_FALSE(delegate.IsClosing());
  EXPECT_FLOAT_EQ(delegate.GetRememberedScale(), 1.f);
}

// A close with no context still calls OnUIClose but stores nothing, so the next open uses scale 1
// and asks for no resize.
TEST(EditorDelegate, CloseWithoutContextChangesNothingRemembered) {
  RecordingParent parent; // outlives the view attached to it
  EditorDelegate delegate;
  delegate.CloseWindow();
  EXPECT_EQ(delegate.uiCloses, 1);
  EXPECT_EQ(delegate.GetRememberedWidth(), 0);
  delegate.OpenWindow(&parent);
  EXPECT_FLOAT_EQ(delegate.GetUI()->GetDrawScale(), 1.f);
  EXPECT_TRUE(parent.resized.empty());
}

// Opening again reuses the context without calling the make closure. The layout then runs on
// emptied lists, and the view moves from the first parent to the second.
TEST(EditorDelegate, OpenWhileOpenRebuildsTheViewOnTheSameContext) {
  RecordingParent first;
  RecordingParent second;
  EditorDelegate delegate;
  delegate.OpenWindow(&first);
  IGraphics* g = delegate.GetUI();
  delegate.OpenWindow(&second);
  EXPECT_EQ(delegate.GetUI(), g);
  EXPECT_EQ(delegate.makes, 1);
  EXPECT_EQ(delegate.layouts, 2);
  EXPECT_EQ(delegate.controlsAtLayout, 0); // the old view went with all its controls
  EXPECT_EQ(g->NControls(), 2);
  EXPECT_EQ(g->NBubbleControls(), 1);
  EXPECT_NE(g->GetCornerResizer(), nullptr);
  EXPECT_EQ(first.attached, nullptr);
  EXPECT_NE(second.attached, nullptr);
  EXPECT_EQ(g->NCachedBitmaps(), 1);

  // Taking the view down empties the control lists and the picture cache.
  g->CloseWindow();
  EXPECT_EQ(g->NControls(), 0);
  EXPECT_EQ(g->NBubbleControls(), 0);
  EXPECT_EQ(g->GetCornerResizer(), nullptr);
  EXPECT_EQ(g->NCachedBitmaps(), 0);
}

TEST(EditorDelegate, ParameterValuesFromTheDelegateReachBoundControls) {
  EditorDelegate delegate;
  // With no editor open the value goes nowhere.
  delegate.SendParameterValueFromDelegate(1, 0.3, true); // no editor: nothing to do
  delegate.OpenWindow(nullptr);
  IControl* knob = delegate.GetUI()->GetControl(1);
  delegate.SendParameterValueFromDelegate(1, 0.75, true);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.75);
  // false means the value is in the parameter's own units, so 25 of 0 to 100 normalizes to 0.25.
  delegate.SendParameterValueFromDelegate(1, 25.0, false); // in the parameter's own units
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.25);
  // A value for parameter 0 leaves the knob, bound to parameter 1, unchanged.
  delegate.SendParameterValueFromDelegate(0, 1.0, true);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.25);
  delegate.SendParameterValueFromDelegate(9, 1.0, false);
}

TEST(EditorDelegate, DestroyingTheDelegateWithTheEditorOpenTakesTheViewDown) {
  RecordingParent parent;
  auto delegate = std::make_unique<EditorDelegate>();
  delegate->OpenWindow(&parent);
  ASSERT_NE(parent.attached, nullptr);
  // Destroying the delegate with its editor open detaches the view from the parent once.
  delegate.reset();
  EXPECT_EQ(parent.attached, nullptr);
  EXPECT_EQ(parent.detaches, 1);
}

// The exception escapes OpenWindow and no context is kept, so the next open calls the make closure
// again.
TEST(EditorDelegate, FailedCreationLeavesNoContextAndTheNextOpenTriesAgain) {
  EditorDelegate delegate;
  delegate.throwOnMake = true;
  EXPECT_THROW(delegate.OpenWindow(nullptr), std::runtime_error);
  EXPECT_EQ(delegate.GetUI(), nullptr);
  EXPECT_NE(delegate.OpenWindow(nullptr), nullptr);
  EXPECT_EQ(delegate.makes, 2);
}

// A plain TestDelegate has no make closure, so OpenWindow returns null and no context exists.
TEST(EditorDelegate, NoClosureNoEditor) {
  TestDelegate delegate;
  EXPECT_EQ(delegate.OpenWindow(nullptr), nullptr);
  EXPECT_EQ(delegate.GetUI(), nullptr);
}

// Each context answers with its own delegate. Moving a's knob to 1.0 sets a's parameter 1 to 100,
// while b's stays at 50.
TEST(EditorDelegate, TwoInstancesWorkThroughTheirOwnDelegates) {
  EditorDelegate a;
  EditorDelegate b;
  a.OpenWindow(nullptr);
  b.OpenWindow(nullptr);
  EXPECT_EQ(&a.GetUI()->GetDelegate(), &a);
  EXPECT_EQ(&b.GetUI()->GetDelegate(), &b);
  a.GetUI()->GetControl(1)->SetValue(1.0);
  a.GetUI()->GetControl(1)->SetDirty(true);
  EXPECT_DOUBLE_EQ(a.GetParam(1)->Value(), 100.0);
  EXPECT_DOUBLE_EQ(b.GetParam(1)->Value(), 50.0);
}

} // namespace
