// MURV's make-graphics closure as the host's opening of the editor runs it:
// the context's size, rate and scale, what each platform hands over, and the
// size and scale remembered across a close.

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
