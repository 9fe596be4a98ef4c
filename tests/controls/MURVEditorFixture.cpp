/*
 * Builds the editor fixture: an instance from the effect harness, with the host's automation,
 * whose AAX editor component is opened in a host view container. On the mac flavour a global
 * environment first makes a temporary home folder holding the artwork and font, and points HOME at
 * it. The input helpers find a parameter's control in LayoutSpots and multiply its layout-unit
 * centre by the draw scale to reach view pixels. HostSetValues and Frame read back what the host
 * recorded and what the view drew.
 */
#include "MURVEditorFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

namespace murvtest {

namespace {

#ifdef OS_MAC
// Chosen per platform and passed to the editor component as the kind of native parent it gets.
constexpr AAX_EViewContainer_Type kContainerType = AAX_eViewContainer_Type_NSView;

// A home folder whose Music/MURV/Resources holds the five assets: where the
// mac lookup looks after the bundle, which a test program does not have.
class SharedResources : public ::testing::Environment {
public:
  // mkdtemp rewrites the XXXXXX in place, so the string needs a writable buffer. HOME is
  // overwritten only after the resources folder is complete.
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "murv-editor-home-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a home folder");
    mHome = pattern;
    const std::filesystem::path resources = mHome / "Music" / "MURV" / "Resources";
    std::filesystem::create_directories(resources);
    for (const char* picture : {"BG@2x.png", "SKNOB@2x.png", "BKNOB@2x.png", "BUTTON@2x.png"})
      std::filesystem::create_symlink(std::filesystem::path(MURV_RESOURCES_DIR) / picture,
                                      resources / picture);
    std::filesystem::create_symlink(std::filesystem::path(MURV_FONT_DIR) / "Roboto-Regular.ttf",
                                    resources / "Roboto-Regular.ttf");
    setenv("HOME", mHome.c_str(), 1);
  }
  // remove_all deletes the symlinks themselves, not the source-tree files they point to.
  void TearDown() override { std::filesystem::remove_all(mHome); }

private:
  std::filesystem::path mHome;
};
// Registering during static initialisation makes SetUp run before any test; the pointer only keeps
// the call's result.
const auto* const gSharedResources =
    ::testing::AddGlobalTestEnvironment(new SharedResources); // owned by GoogleTest
#else
constexpr AAX_EViewContainer_Type kContainerType = AAX_eViewContainer_Type_HWND;
#endif

} // namespace

const std::vector<ControlSpot>& LayoutSpots() {
  // Rectangles are in layout units. Amount spans 115..215 by 69..169, so its centre is (165, 119),
  // the point the knob tests press.
  static const std::vector<ControlSpot> spots = {
      {kAmount, "Amount", IRECT(115, 69, 215, 169)}, {kArea, "Area", IRECT(25, 177, 125, 277)},
      {kMix, "Mix", IRECT(115, 283, 215, 383)},      {kVolume, "Volume", IRECT(43, 428, 197, 582)},
      {kBypass, "Bypass", IRECT(40, 312, 86, 358)},
  };
  return spots;
}

// A linear search over five entries. A parameter missing from the layout throws rather than
// returning a bogus spot.
const ControlSpot& SpotOf(int paramIdx) {
  for (const ControlSpot& spot : LayoutSpots())
    if (spot.paramIdx == paramIdx) return spot;
  throw std::out_of_range("no control spot");
}

// The editor uses harness.Plug(), so this relies on harness being declared, and so constructed,
// before editor.
MURVEditor::MURVEditor()
    : editor(iplug::AAX_CEffectGUI_IPLUG::Create(), nullptr, &harness.Plug(), kContainerType) {}

// Returns the first control bound to the parameter. With no UI or no such control it records a
// non-fatal failure and returns nullptr, so callers must check.
IControl* MURVEditor::ControlOf(int paramIdx) {
  IGraphics* g = Plug().GetUI();
  if (g)
    for (int i = 0; i < g->NControls(); ++i)
      if (g->GetControl(i)->GetParamIdx() == paramIdx) return g->GetControl(i);
  ADD_FAILURE() << "no control for parameter " << paramIdx;
  return nullptr;
}

IBubbleControl& MURVEditor::Bubble() {
  // Only bubble control 0 is looked up; a missing one or another type throws.
  auto* bubble = dynamic_cast<IBubbleControl*>(G().GetBubbleControl(0));
  if (!bubble) throw std::logic_error("no bubble control");
  return *bubble;
}

void MURVEditor::Press(int paramIdx, uint32_t modifiers) {
  const ControlSpot& spot = SpotOf(paramIdx);
  // Layout units times the draw scale give view pixels: at scale 2, Amount's centre (165, 119)
  // becomes (330, 238).
  View().MouseDown(spot.MidX() * Scale(), spot.MidY() * Scale(), modifiers);
}

void MURVEditor::DragFromPress(int paramIdx, float dy, uint32_t modifiers, int steps) {
  const ControlSpot& spot = SpotOf(paramIdx);
  // Move i lands at MidY + dy*i/steps: dy = -100 in 10 steps visits -10, -20, ..., -100, so the
  // last move reaches dy exactly. With steps of zero or less there are no moves.
  for (int i = 1; i <= steps; ++i)
    View().MouseDrag(spot.MidX() * Scale(), (spot.MidY() + dy * i / steps) * Scale(), modifiers);
}

void MURVEditor::Release(int paramIdx, float dy, uint32_t modifiers) {
  const ControlSpot& spot = SpotOf(paramIdx);
  // Releasing at the same offset as the last drag move keeps the release from adding any movement
  // of its own.
  View().MouseUp(spot.MidX() * Scale(), (spot.MidY() + dy) * Scale(), modifiers);
}

void MURVEditor::Drag(int paramIdx, float dy, uint32_t modifiers, int steps) {
  Press(paramIdx, modifiers);
  DragFromPress(paramIdx, dy, modifiers, steps);
  Release(paramIdx, dy, modifiers);
}

void MURVEditor::Click(int paramIdx) {
  Press(paramIdx);
  Release(paramIdx);
}

void MURVEditor::Wheel(int paramIdx, float steps, uint32_t modifiers) {
  const ControlSpot& spot = SpotOf(paramIdx);
  View().MouseWheel(spot.MidX() * Scale(), spot.MidY() * Scale(), steps, modifiers);
}

void MURVEditor::At(double ms) {
  // AdvanceClock takes a delta, so the current clock is subtracted to make `ms` an absolute time
  // since the editor started.
  View().AdvanceClock(ms - G().GetClockMs());
}

std::vector<double> MURVEditor::HostSetValues(const std::string& id) const {
  std::vector<double> values;
  // Keeps only SetValue events for this parameter ID, in the order the host recorded them.
  for (const murvhost::AutomationEvent& event : automation.Events())
    if (event.kind == murvhost::AutomationEvent::Kind::SetValue && event.parameterID == id)
      values.push_back(event.value);
  return values;
}

std::vector<uint8_t> MURVEditor::Frame() {
  // The count is widened to size_t before multiplying. The stride passed is width * 4, so rows are
  // tightly packed.
  std::vector<uint8_t> rgba(static_cast<size_t>(View().PixelWidth()) * View().PixelHeight() * 4);
  View().ReadFrame(rgba.data(), View().PixelWidth() * 4);
  return rgba;
}

const uint8_t* MURVEditor::PixelAt(const std::vector<uint8_t>& frame, float x, float y) {
  // Layout coordinates are scaled and floored to a pixel, then indexed at (py * width + px) * 4.
  // The point must lie inside the view.
  const int px = static_cast<int>(std::floor(x * Scale()));
  const int py = static_cast<int>(std::floor(y * Scale()));
  return &frame[(static_cast<size_t>(py) * View().PixelWidth() + px) * 4];
}

} // namespace murvtest
