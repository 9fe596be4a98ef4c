#pragma once

namespace iplug::igraphics {

class IControl;

// Knob actions that show the bound parameter's value text (with its unit
// label) in the drawing context's value bubble, with a minimum content of
// 50 x 20 units. Vertical: the pointer's tip at the middle of the control's
// top edge, the bubble above. Horizontal: the tip at the middle of its right
// edge, the bubble to the right.
void ShowBubbleVerticalActionFuncSTD(IControl* pCaller);
void ShowBubbleHorizontalActionFuncSTD(IControl* pCaller);

} // namespace iplug::igraphics
