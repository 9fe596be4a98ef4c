/*
 * Checks that an instance opens and closes the plug-in's editor through a view container whose
 * type follows the module's flavour, and that an editor left open does not keep the module loaded
 * once the instance is gone.
 */
#include <gtest/gtest.h>

#include "AAX.h"
#include "TestModules.h"
#include "host/Instance.h"

using murvhost::Instance;
using murvhost::PluginModule;

TEST(HostEditor, OpensAndClosesThroughTheViewContainer) {
  auto module = PluginModule::Load(murvtest::FakePluginPath());
  auto instance = Instance::Create(module);
  EXPECT_EQ(instance->Editor(), nullptr);

  // The same HostEditor object outlives a close: after reopening, its child is back and the parent
  // has seen two attachments.
  murvhost::HostEditor& editor = instance->OpenEditor();
  ASSERT_NE(editor.Child(), nullptr);
  EXPECT_EQ(editor.Container().GetType(), AAX_eViewContainer_Type_HWND);
  // The view size the plug-in reports and the child's pixel width agree at 200.
  EXPECT_EQ(editor.ViewSize().horz, 200.0f);
  EXPECT_EQ(editor.Child()->PixelWidth(), 200);

  instance->CloseEditor();
  EXPECT_EQ(editor.Child(), nullptr);
  instance->OpenEditor();
  EXPECT_NE(editor.Child(), nullptr);
  EXPECT_EQ(editor.Parent().AttachCount(), 2);
}

TEST(HostEditor, TheBundleFlavourHandsAnNSViewContainer) {
  const murvtest::TempFolder temp("editor");
  // MakeBundle wraps the single-file fake plug-in in a bundle folder, and the container type
  // becomes NSView instead of HWND.
  const auto bundle = murvtest::MakeBundle(temp.Path(), murvtest::FakePluginPath());
  auto instance = Instance::Create(PluginModule::Load(bundle.string()));
  EXPECT_EQ(instance->OpenEditor().Container().GetType(), AAX_eViewContainer_Type_NSView);
}

TEST(HostEditor, ReleasingAnInstanceWithItsEditorOpenReleasesEverything) {
  auto module = PluginModule::Load(murvtest::FakePluginPath());
  auto instance = Instance::Create(module);
  instance->OpenEditor();
  // Resetting the instance with its editor still open must leave nothing holding the module, so it
  // reports it can unload.
  instance.reset();
  EXPECT_TRUE(module->CanUnloadNow());
}
