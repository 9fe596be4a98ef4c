/*
 * Each click advances the switch's value to the value of the next frame, wrapping from the last
 * frame back to the first.
 */
#include "IBSwitchControl.h"

namespace iplug::igraphics {

IBSwitchControl::IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx)
    : IBSwitchControl(FrameBounds(x, y, bitmap), bitmap, paramIdx) {}

IBSwitchControl::IBSwitchControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx)
    : IBitmapControl(bounds, bitmap, paramIdx) {}

void IBSwitchControl::OnMouseDown(float x, float y, const IMouseMod& mod) {
  (void)x;
  (void)y;
  (void)mod;
  const int n = NStates();
  const int next = (FrameIndexFor(mValue, n) + 1) % n;
  // NStates() is at least 2, so the divisor is never zero. For example, with 3 states 0.5 goes to
  // 1.0, and 1.0 goes to 0.0.
  mValue = static_cast<double>(next) / (n - 1);
  SetDirty(true);
}

} // namespace iplug::igraphics
