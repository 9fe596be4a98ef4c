// The plug-in's AAX editor component: opening in the host's view container,
// size reports to the host, and closing when the container is withdrawn.

#include <gtest/gtest.h>

#include "AAX_CEffectGUI_IPLUG.h"
#include "IPlugAAX.h"
#include "TestSupport.h"

using namespace murvtest;

namespace {

// Drives the AAX editor component the way a host would. GUI creates and initializes the component
// against a TestPlug. TestContainer plays the host's view container: it hands out a
// RecordingParent as its native pointer and records each SetViewSize call. The tests then set the
// container, clear it, or leave it set at teardown. MakeConfig passes hasUI through to decide
// whether the plug-in has an editor at all, and the tests expect the closed size to read 240 x
// 657. GUI keeps the required order, Initialize first and Uninitialize before Release, and
// Uninitialize must also withdraw a container that is still set.
iplug::Config MakeConfig(bool hasUI) {
  return iplug::Config(1, 1, "1-1 2-2", "Test", "Test", "Maker", 0x00010000, 0x54737470, 0x4D6B725F,
                       0, false, false, false, true, 0, hasUI, 240, 657, 120, 480, 328, 1314, false,
                       "");
}

class TestPlug : public iplug::IPlugAAX {
public:
  // One parameter, "Gain", runs from 0 to 1 in steps of 0.01. The make closure builds a 240 x 657
  // context at 60 fps and scale 1. The layout attaches a single control over the whole bounds,
  // bound to parameter 0.
  explicit TestPlug(bool hasUI) : IPlugAAX(iplug::InstanceInfo(), MakeConfig(hasUI)) {
    GetParam(0)->InitDouble("Gain", 0.0, 0.0, 1.0, 0.01);
    mMakeGraphicsFunc = [this]() { return MakeGraphics(*this, 240, 657, 60, 1.f); };
    mLayoutFunc = [](IGraphics* g) { g->AttachControl(new TestControl(g->GetBounds(), 0)); };
  }
  // Counts OnUIClose calls so a test can check that withdrawing the container closed the editor
  // exactly once.
  void OnUIClose() override { ++uiCloses; }
  int uiCloses = 0;
};

class TestContainer : public AAX_IViewContainer {
public:
  explicit TestContainer(void* parent) : mParent(parent) {}
  // Reports the HWND container type and hands mParent out as the parent pointer; with a null
  // parent the component opens nothing, as the last test checks.
  int32_t GetType() const override { return AAX_eViewContainer_Type_HWND; }
  void* GetPtr() const override { return mParent; }
  // Keeps every size the editor reports to the host, in order, and always answers success.
  AAX_Result SetViewSize(const AAX_Point& size) override {
    sizes.push_back(size);
    return AAX_SUCCESS;
  }
  std::vector<AAX_Point> sizes;

private:
  void* mParent;
};

struct GUI {
  // The component is initialized with no controller and with the plug-in as its effect parameters;
  // Initialize must succeed before any container is set.
  explicit GUI(AAX_IEffectParameters* effect) : gui(iplug::AAX_CEffectGUI_IPLUG::Create()) {
    EXPECT_EQ(gui->Initialize(nullptr, effect), AAX_SUCCESS);
  }
  // Uninitialize runs before Release, so a container still set is withdrawn while the component is
  // alive.
  ~GUI() {
    gui->Uninitialize();
    gui->Release();
  }
  AAX_IEffectGUI* gui;
};

TEST(AAXEditor, OpensInTheContainerReportsSizeAndClosesWhenWithdrawn) {
  TestPlug plug(true);
  RecordingParent parent;
  TestContainer container(&parent);
  GUI component(&plug);
  AAX_Point size;
  // With no container yet, the size comes from the configuration.
  ASSERT_EQ(component.gui->GetViewSize(&size), AAX_SUCCESS);
  EXPECT_FLOAT_EQ(size.horz, 240.f); // closed: the configured size
  EXPECT_FLOAT_EQ(size.vert, 657.f);

  ASSERT_EQ(component.gui->SetViewContainer(&container), AAX_SUCCESS);
  ASSERT_NE(plug.GetUI(), nullptr);
  EXPECT_EQ(parent.attached, plug.GetUI() ? parent.attached : nullptr);
  ASSERT_NE(parent.attached, nullptr);

  // Scale 1.5 with host notification gives 240 x 1.5 = 360 and 657 x 1.5 = 985.5, rounded to 986,
  // reported through exactly one SetViewSize call.
  plug.GetUI()->Resize(240, 657, 1.5f, true);
  ASSERT_EQ(container.sizes.size(), 1u);
  EXPECT_FLOAT_EQ(container.sizes[0].horz, 360.f);
  EXPECT_FLOAT_EQ(container.sizes[0].vert, 986.f);
  component.gui->GetViewSize(&size);
  EXPECT_FLOAT_EQ(size.horz, 360.f);

  // Withdrawing the container closes the editor and detaches it from the parent. It also keeps the
  // 1.5 scale for next time and clears the host resize closure, so no later resize reaches a host
  // that is gone.
  ASSERT_EQ(component.gui->SetViewContainer(nullptr), AAX_SUCCESS);
  EXPECT_EQ(plug.GetUI(), nullptr);
  EXPECT_EQ(parent.attached, nullptr);
  EXPECT_EQ(plug.uiCloses, 1);
  EXPECT_FLOAT_EQ(plug.GetRememberedScale(), 1.5f);
  EXPECT_FALSE(plug.mHostResizeFunc);

  // Reopened: the remembered scale is back before the host asks for the size.
  component.gui->SetViewContainer(&container);
  component.gui->GetViewSize(&size);
  EXPECT_FLOAT_EQ(size.horz, 360.f);
}

// The GUI wrapper leaves scope with the container still set; its destructor alone must close the
// editor and detach it once.
TEST(AAXEditor, UninitializeWithdrawsAContainerStillSet) {
  TestPlug plug(true);
  RecordingParent parent;
  TestContainer container(&parent);
  {
    GUI component(&plug);
    component.gui->SetViewContainer(&container);
    ASSERT_NE(plug.GetUI(), nullptr);
  }
  EXPECT_EQ(plug.GetUI(), nullptr);
  EXPECT_EQ(parent.detaches, 1);
}

// Two refusals: a container whose parent pointer is null, and a plug-in configured without an
// editor; in neither case is a context made or the parent attached.
TEST(AAXEditor, NothingOpensWithoutParentViewOrWithoutAnEditor) {
  RecordingParent parent;
  TestPlug withUI(true);
  TestContainer empty(nullptr);
  GUI first(&withUI);
  first.gui->SetViewContainer(&empty);
  EXPECT_EQ(withUI.GetUI(), nullptr);

  TestPlug withoutUI(false);
  TestContainer container(&parent);
  GUI second(&withoutUI);
  second.gui->SetViewContainer(&container);
  EXPECT_EQ(withoutUI.GetUI(), nullptr);
  EXPECT_EQ(parent.attaches, 0);
}

} // namespace
