#include "IBKnobControl.h"
#include "IBSwitchControl.h"
#include "IGraphics.h"
#include "plugin/MURV.h"
#include "plugin/MURV_Editor.h"
#include "plugin/ShowBubbleActions.h"

namespace {

using namespace iplug::igraphics;

// The editor's bound controls, in the order they are attached: position (the
// top-left corner, layout units), film strip and its frame count, parameter.
struct ControlDef {
  enum class EKind { Knob, Switch };
  EKind kind;
  float x;
  float y;
  const char* picture;
  int frames;
  int paramIdx;
};

constexpr ControlDef kControls[] = {
    {ControlDef::EKind::Knob, 115.f, 69.f, "SKNOB.png", 51, kAmount},
    {ControlDef::EKind::Knob, 25.f, 177.f, "SKNOB.png", 51, kArea},
    {ControlDef::EKind::Knob, 115.f, 283.f, "SKNOB.png", 51, kMix},
    {ControlDef::EKind::Knob, 43.f, 428.f, "BKNOB.png", 51, kVolume},
    {ControlDef::EKind::Switch, 40.f, 312.f, "BUTTON.png", 2, kBypass},
};

constexpr char kBackgroundPicture[] = "BG.png";
constexpr char kFontFile[] = "Roboto-Regular.ttf";
constexpr float kResizerSize = 20.f;
constexpr double kKnobGearing = 4.0;

} // namespace

void LayoutMURVEditor(IGraphics* pGraphics) {
  if (!pGraphics) return;
  IGraphics& g = *pGraphics;
  // The handle scales the fixed layout; the layout never runs again for it.
  g.AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_TRANSLUCENT, COLOR_BLACK, COLOR_BLACK,
                        kResizerSize);
  g.AttachBackground(kBackgroundPicture);
  g.EnableMouseOver(true);
  g.EnableMultiTouch(g.PlatformSupportsMultiTouch());
  // Attached before the knobs whose action shows it.
  g.AttachBubbleControl(DEFAULT_TEXT);
  // DEFAULT_TEXT names this font; a failed load only leaves the bubble blank.
  g.LoadFont(DEFAULT_FONT, kFontFile);

  for (const ControlDef& def : kControls) {
    const IBitmap bitmap = g.LoadBitmap(def.picture, def.frames, false, 0);
    // A picture that cannot be found gives no frame to size the control by,
    // and nothing to draw or to aim at: that control is left out.
    if (!bitmap.IsValid() || bitmap.N() < 1) continue;
    if (def.kind == ControlDef::EKind::Knob) {
      IControl* pKnob = g.AttachControl(
          new IBKnobControl(def.x, def.y, bitmap, def.paramIdx, EDirection::Vertical, kKnobGearing),
          kNoTag, "");
      pKnob->SetActionFunction(ShowBubbleVerticalActionFuncSTD);
    } else {
      g.AttachControl(new IBSwitchControl(def.x, def.y, bitmap, def.paramIdx), kNoTag, "");
    }
  }
}
