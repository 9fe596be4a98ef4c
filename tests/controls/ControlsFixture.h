#pragma once

// An open drawing context whose resources folder holds the editor's artwork
// and font, on the test delegate of the editor tests: parameter 0 "Amount"
// (0 .. 10), 1 "Area" (0 .. 100 %), 2 "Bypass" (0/1).

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace murvtest {

class ControlsTest : public ::testing::Test {
protected:
  ControlsTest() {
    for (const char* picture : {"BG@2x.png", "SKNOB@2x.png", "BKNOB@2x.png", "BUTTON@2x.png"})
      std::filesystem::create_symlink(std::filesystem::path(MURV_RESOURCES_DIR) / picture,
                                      dir.Path() / picture);
    std::filesystem::create_symlink(std::filesystem::path(MURV_FONT_DIR) / "Roboto-Regular.ttf",
                                    dir.Path() / "Roboto-Regular.ttf");
    graphics.OpenWindow(&parent);
  }

  IGraphicsHeadlessView& View() { return *graphics.GetView(); }

  TempDir dir;
  RecordingParent parent; // outlives the view attached to it
  TestDelegate delegate;
  FolderGraphics graphics{delegate, dir.Path()};
};

} // namespace murvtest
