// MURV's make-graphics closure as the host's opening of the editor runs it:
// the context's size, rate and scale, what each platform hands over, and the
// size and scale remembered across a close.

#include "IBitmapControl.h"
#include "MURVEditorFixture.h"
#include "plugin/config.h"

#ifdef OS_WIN
#include "WinApi.h"
#include "WinModule.h"
#include "WinResources.h"
#endif

using namespace murvtest;

namespace {

class MURVGraphics : public MURVEditor {};

TEST_F(MURVGraphics, FirstOpenMakesA240By657ContextAtScaleOneAndSixtyFrames) {
  EXPECT_EQ(Plug().GetUI(), nullptr); // nothing before the host opens the editor
  editor.Open();
  ASSERT_NE(Plug().GetUI(), nullptr);
  EXPECT_EQ(G().Width(), 240);
  EXPECT_EQ(G().Height(), 657);
  EXPECT_EQ(G().FPS(), 60);
  EXPECT_FLOAT_EQ(G().GetDrawScale(), 1.f);
  EXPECT_FLOAT_EQ(G().GetMinScale(), 0.5f);
  EXPECT_FLOAT_EQ(G().GetMaxScale(), 2.f);
  EXPECT_EQ(&G().GetDelegate(), static_cast<IGEditorDelegate*>(&Plug()));
  ASSERT_NE(editor.Child(), nullptr);
  EXPECT_EQ(View().PixelWidth(), 240);
  EXPECT_EQ(View().PixelHeight(), 657);
  EXPECT_FLOAT_EQ(editor.ViewSize().horz, 240.f);
  EXPECT_FLOAT_EQ(editor.ViewSize().vert, 657.f);
}

TEST_F(MURVGraphics, EachPlatformGetsWhatItFindsTheArtworkBy) {
  editor.Open();
#ifdef OS_MAC
  EXPECT_STREQ(G().GetBundleID(), murvconfig::kBundleID);
  EXPECT_STREQ(G().GetBundleID(), Plug().GetBundleID());
  EXPECT_STREQ(G().GetSharedResourcesSubPath(), "MURV");
  EXPECT_EQ(G().GetWinModuleHandle(), nullptr);
#else
  ASSERT_NE(gHINSTANCE, nullptr);
  EXPECT_EQ(G().GetWinModuleHandle(), static_cast<void*>(gHINSTANCE));
  EXPECT_EQ(G().GetWinModuleHandle(), static_cast<void*>(WinThisModule()));
  EXPECT_STREQ(G().GetBundleID(), "");
  EXPECT_STREQ(G().GetSharedResourcesSubPath(), "");
#endif
  // Found through them: every picture and the font.
  EXPECT_EQ(G().NControls(), 6);
  IRECT box;
  EXPECT_GT(G().MeasureText(DEFAULT_TEXT, "5.0", box), 10.f);
}

TEST_F(MURVGraphics, EveryOpenRunsTheClosureAnewAndReappliesTheRememberedScale) {
  editor.Open();
  At(500); // the first context's clock runs; a new one starts from 0
  G().Resize(240, 657, 1.5f, true);
  editor.Close();
  EXPECT_EQ(Plug().GetUI(), nullptr);
  EXPECT_FLOAT_EQ(Plug().GetRememberedScale(), 1.5f);

  editor.Open();
  ASSERT_NE(Plug().GetUI(), nullptr);
  EXPECT_EQ(G().GetClockMs(), 0.0);
  EXPECT_EQ(G().NControls(), 6);
  EXPECT_FLOAT_EQ(G().GetDrawScale(), 1.5f);
  EXPECT_EQ(G().Width(), 240);
  EXPECT_EQ(View().PixelWidth(), 360);
  EXPECT_EQ(View().PixelHeight(), 986);
  EXPECT_FLOAT_EQ(editor.ViewSize().horz, 360.f);
  // The limits stay those of a context made at scale 1.
  G().Resize(240, 657, 5.f, true);
  EXPECT_FLOAT_EQ(G().GetDrawScale(), 2.f);
  G().Resize(240, 657, 0.1f, true);
  EXPECT_FLOAT_EQ(G().GetDrawScale(), 0.5f);
}

TEST_F(MURVGraphics, TheViewTakenOutOfItsParentClosesTheEditorOnlyOnTheMac) {
  editor.Open();
  G().Resize(240, 657, 1.5f, true);
  editor.RemoveView();
  EXPECT_EQ(editor.Child(), nullptr);
#ifdef OS_MAC
  // The view closed the editor: the context is gone, its size and scale kept.
  EXPECT_EQ(Plug().GetUI(), nullptr);
  EXPECT_FLOAT_EQ(Plug().GetRememberedScale(), 1.5f);
  EXPECT_EQ(Plug().GetRememberedHeight(), 657);
#else
  // The editor stays open, its view out of the window, until the host
  // withdraws its container.
  ASSERT_NE(Plug().GetUI(), nullptr);
  EXPECT_TRUE(G().WindowIsOpen());
  EXPECT_EQ(G().NControls(), 6);
  EXPECT_EQ(Plug().GetRememberedScale(), 0.f);
#endif
  // The host withdraws its container as usual; then the next open works.
  editor.Close();
  EXPECT_EQ(Plug().GetUI(), nullptr);
  EXPECT_FLOAT_EQ(Plug().GetRememberedScale(), 1.5f);
  editor.Open();
  ASSERT_NE(editor.Child(), nullptr);
  EXPECT_EQ(View().PixelWidth(), 360);
  EXPECT_EQ(G().NControls(), 6);
  EXPECT_EQ(editor.Parent().AttachCount(), 2);
}

TEST_F(MURVGraphics, ADisplayOfAnotherDensityReloadsEveryPicture) {
  editor.Open();
  G().Resize(240, 657, 2.f, true);
  ASSERT_FLOAT_EQ(G().GetScreenScale(), 1.f);
  auto bitmapOf = [this](int idx) {
    return dynamic_cast<IBitmapControl*>(G().GetControl(idx))->GetBitmap();
  };
  const std::vector<uint8_t> frame = Frame();
  for (const float density : {2.f, 1.f, 2.f}) {
    SCOPED_TRACE(density);
    // Held here, the pictures shown so far stay alive: the reloaded ones are new.
    std::vector<IBitmap> before;
    for (int i = 0; i < G().NControls(); ++i)
      before.push_back(bitmapOf(i));

    editor.MoveToDisplay(density);
    EXPECT_FLOAT_EQ(G().GetScreenScale(), density);
    // The cache holds the four pictures found for the new target, nothing else.
    EXPECT_EQ(G().NCachedBitmaps(), 4);
    for (int i = 0; i < G().NControls(); ++i) {
      const IBitmap now = bitmapOf(i);
      EXPECT_NE(now.GetAPIBitmap(), before[static_cast<size_t>(i)].GetAPIBitmap()) << i;
      EXPECT_EQ(now.GetResourceName(), before[static_cast<size_t>(i)].GetResourceName());
      EXPECT_EQ(now.GetScale(), 2);
      EXPECT_EQ(now.FW(), before[static_cast<size_t>(i)].FW());
      EXPECT_EQ(now.N(), before[static_cast<size_t>(i)].N());
    }
    if (density == 2.f) {
      // Found at the target itself: one picture for the three small knobs, and
      // the cache answers a load with it.
      EXPECT_EQ(bitmapOf(1).GetAPIBitmap(), bitmapOf(2).GetAPIBitmap());
      EXPECT_EQ(bitmapOf(1).GetAPIBitmap(), bitmapOf(3).GetAPIBitmap());
      EXPECT_EQ(G().LoadBitmap("SKNOB.png", 51).GetAPIBitmap(), bitmapOf(1).GetAPIBitmap());
    }
    // The same artwork at the same draw scale: the very same frame.
    EXPECT_TRUE(Frame() == frame);
  }
  // A density of the same target scale reloads nothing.
  const IBitmap background = bitmapOf(0);
  editor.MoveToDisplay(1.5f);
  EXPECT_FLOAT_EQ(G().GetScreenScale(), 1.5f);
  EXPECT_EQ(bitmapOf(0).GetAPIBitmap(), background.GetAPIBitmap());
}

TEST_F(MURVGraphics, TwoInstancesWorkThroughTheirOwnPlugIns) {
  murvhost::HostAutomation otherAutomation;
  murv::test::EffectHarness other(48000.0f, 2, &otherAutomation);
  murvhost::HostEditor otherEditor(iplug::AAX_CEffectGUI_IPLUG::Create(), nullptr, &other.Plug(),
                                   AAX_eViewContainer_Type_HWND);
  editor.Open();
  otherEditor.Open();
  ASSERT_NE(other.Plug().GetUI(), nullptr);
  EXPECT_NE(other.Plug().GetUI(), Plug().GetUI());
  EXPECT_EQ(&other.Plug().GetUI()->GetDelegate(), static_cast<IGEditorDelegate*>(&other.Plug()));
  Drag(kAmount, -100.f);
  EXPECT_NEAR(Plug().GetParam(kAmount)->Value(), 2.5, 1e-9);
  EXPECT_EQ(other.Plug().GetParam(kAmount)->Value(), 0.0);
}

TEST_F(MURVGraphics, DestroyingThePlugInWithTheEditorOpenTakesTheViewDown) {
  murvhost::HostParent parent;
  auto plug = std::unique_ptr<MURV>(static_cast<MURV*>(iplug::MakePlug(iplug::InstanceInfo{})));
  plug->OpenWindow(&parent);
  ASSERT_NE(parent.Child(), nullptr);
  plug.reset();
  EXPECT_EQ(parent.Child(), nullptr);
}

} // namespace
