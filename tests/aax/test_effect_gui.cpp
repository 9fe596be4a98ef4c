/*
 * Checks how the effect GUI base class drives its view hooks. A subclass records each hook call,
 * and the fixture supplies two host view containers of different types and an effect parameters
 * object. Initialize needs the effect and then builds the contents. Setting, replacing or clearing
 * a container runs the delete and create hooks, and Uninitialize withdraws any container still
 * set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AAX_CEffectGUI.h"
#include "AAX_CEffectParameters.h"
#include "host/HostEditor.h"

namespace {

class TestGUI : public AAX_CEffectGUI {
public:
  std::vector<std::string> log;

protected:
  void CreateViewContents() override { log.push_back("contents"); }
  void CreateViewContainer() override {
    // Logs whether a parent view is reachable when the create hook runs, so the tests can tell
    // that the container was installed before the hook.
    log.push_back(GetViewContainerPtr() ? "create" : "create without parent");
  }
  void DeleteViewContainer() override {
    log.push_back(GetViewContainer() ? "delete" : "delete without container");
  }
};

class EffectGUI : public ::testing::Test {
protected:
  murvhost::HostParent parent;
  // Declared after its parent because it is built with the parent's address, and members are built
  // in declaration order.
  murvhost::HostViewContainer container{AAX_eViewContainer_Type_HWND, &parent};
  murvhost::HostParent otherParent;
  murvhost::HostViewContainer other{AAX_eViewContainer_Type_NSView, &otherParent};
  AAX_CEffectParameters effect;
  // Declared last so it is destroyed first, before the effect and the containers it may still
  // point to.
  TestGUI gui;
};

} // namespace

TEST_F(EffectGUI, InitializeNeedsTheEffect) {
  EXPECT_EQ(gui.Initialize(nullptr, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_TRUE(gui.log.empty());
  EXPECT_EQ(gui.Initialize(nullptr, &effect), AAX_SUCCESS);
  EXPECT_EQ(gui.log, std::vector<std::string>{"contents"});
  EXPECT_EQ(gui.GetEffectParameters(), &effect);
}

TEST_F(EffectGUI, ContainersOpenAndCloseTheView) {
  gui.Initialize(nullptr, &effect);
  gui.log.clear();
  gui.SetViewContainer(&container);
  EXPECT_EQ(gui.GetViewContainerType(), AAX_eViewContainer_Type_HWND);
  EXPECT_EQ(gui.GetViewContainerPtr(), static_cast<hostwindow::HostParentView*>(&parent));
  // Replacing a container logs a delete for the old one and then a create for the new one.
  gui.SetViewContainer(&other); // a second container replaces the first
  gui.SetViewContainer(nullptr);
  gui.SetViewContainer(nullptr); // the editor copes with a close while closed
  EXPECT_EQ(gui.log, (std::vector<std::string>{"create", "delete", "create", "delete",
                                               "delete without container"}));
  EXPECT_EQ(gui.GetViewContainer(), nullptr);
  EXPECT_EQ(gui.GetViewContainerType(), AAX_eViewContainer_Type_NULL);
}

TEST_F(EffectGUI, UninitializeWithdrawsAContainerStillSet) {
  gui.Initialize(nullptr, &effect);
  gui.SetViewContainer(&container);
  gui.log.clear();
  gui.Uninitialize();
  EXPECT_EQ(gui.log, std::vector<std::string>{"delete"});
  EXPECT_EQ(gui.GetViewContainer(), nullptr);
  EXPECT_EQ(gui.GetEffectParameters(), nullptr);
  gui.log.clear();
  gui.Uninitialize(); // nothing set: nothing to withdraw
  EXPECT_TRUE(gui.log.empty());
}
