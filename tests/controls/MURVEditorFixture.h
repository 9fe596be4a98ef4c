#pragma once

// MURV's editor opened the way a host opens it: an initialised instance with
// the host's automation, its AAX editor component given a view container
// whose native parent is the host's window. On the mac flavour the artwork
// and font are found in the shared resources folder of a temporary home
// folder; the win flavour carries them as the test program's resources.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_CEffectGUI_IPLUG.h"
#include "IBubbleControl.h"
#include "IGraphics.h"
#include "host/HostAutomation.h"
#include "host/HostEditor.h"
#include "tests/process/process_harness.h"

namespace murvtest {

using namespace iplug::igraphics;

// Where the layout puts the bound controls: the middle of each, by parameter.
struct ControlSpot {
  int paramIdx;
  const char* name;
  IRECT rect;
  float MidX() const { return rect.MW(); }
  float MidY() const { return rect.MH(); }
};
const std::vector<ControlSpot>& LayoutSpots();
const ControlSpot& SpotOf(int paramIdx);

class MURVEditor : public ::testing::Test {
protected:
  MURVEditor();

  MURV& Plug() { return harness.Plug(); }
  IGraphics& G() { return *Plug().GetUI(); }
  hostwindow::HostChildView& View() { return *editor.Child(); }
  float Scale() { return G().GetDrawScale(); }

  // The control bound to the parameter; fails the test when there is none.
  IControl* ControlOf(int paramIdx);
  IBubbleControl& Bubble();

  // Presses the middle of the parameter's control and moves the pointer `dy`
  // layout units down in `steps` equal moves; `release` lets go.
  void Press(int paramIdx, uint32_t modifiers = 0);
  void DragFromPress(int paramIdx, float dy, uint32_t modifiers = 0, int steps = 10);
  void Release(int paramIdx, float dy = 0.f, uint32_t modifiers = 0);
  void Drag(int paramIdx, float dy, uint32_t modifiers = 0, int steps = 10);
  void Click(int paramIdx);
  void Wheel(int paramIdx, float steps, uint32_t modifiers = 0);
  // Advances the editor's clock to `ms` after it started.
  void At(double ms);

  // What the host heard: set-value requests for the host parameter `id`.
  std::vector<double> HostSetValues(const std::string& id) const;

  // Straight RGBA of the current frame and one pixel of it (layout units).
  std::vector<uint8_t> Frame();
  const uint8_t* PixelAt(const std::vector<uint8_t>& frame, float x, float y);

  murvhost::HostAutomation automation;
  murv::test::EffectHarness harness{48000.0f, 2, &automation};
  murvhost::HostEditor editor;
};

} // namespace murvtest
