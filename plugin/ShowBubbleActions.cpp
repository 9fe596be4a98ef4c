#include "plugin/ShowBubbleActions.h"

#include "IControl.h"
#include "IGraphics.h"
#include "IPlugParameter.h"
#include "wdlstring.h"

namespace iplug::igraphics {

namespace {

// The smallest content the bubble gets, whatever the text: 50 x 20 units.
const IRECT kMinimumContentBounds(0.f, 0.f, 50.f, 20.f);

void ShowBubble(IControl* pCaller, float x, float y, EDirection dir) {
  // The layout binds these actions only to knobs with a parameter on a
  // context with a bubble; anything else shows nothing.
  if (!pCaller) return;
  const IParam* pParam = pCaller->GetParam();
  IGraphics* pGraphics = pCaller->GetUI();
  if (!pParam || !pGraphics) return;
  WDL_String display;
  pParam->GetDisplayWithLabel(display);
  pGraphics->ShowBubbleControl(pCaller, x, y, display.Get(), dir, kMinimumContentBounds);
}

} // namespace

void ShowBubbleVerticalActionFuncSTD(IControl* pCaller) {
  if (!pCaller) return;
  const IRECT& bounds = pCaller->GetRECT();
  ShowBubble(pCaller, (bounds.L + bounds.R) * 0.5f, bounds.T, EDirection::Vertical);
}

void ShowBubbleHorizontalActionFuncSTD(IControl* pCaller) {
  if (!pCaller) return;
  const IRECT& bounds = pCaller->GetRECT();
  ShowBubble(pCaller, bounds.R, (bounds.T + bounds.B) * 0.5f, EDirection::Horizontal);
}

} // namespace iplug::igraphics
