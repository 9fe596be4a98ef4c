/*
 * Turns pointer drags and wheel steps into changes of the knob's normalised value. A press copies
 * the current value, held within 0 ... 1, into mDragValue; each drag step adds travel / (size *
 * gearing) to that copy and publishes it through SetDirty. The wheel instead works from mValue
 * itself.
 */
#include "IBKnobControl.h"

#include <algorithm>
#include <cmath>

namespace iplug::igraphics {

IBKnobControl::IBKnobControl(float x, float y, const IBitmap& bitmap, int paramIdx,
                             EDirection direction, double gearing)
    : IBKnobControl(FrameBounds(x, y, bitmap), bitmap, paramIdx, direction, gearing) {}

// A gearing that is not a finite positive number falls back to DEFAULT_GEARING, so the drag
// divisor is never zero or negative.
IBKnobControl::IBKnobControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx,
                             EDirection direction, double gearing)
    : IBitmapControl(bounds, bitmap, paramIdx), mDirection(direction),
      mGearing(std::isfinite(gearing) && gearing > 0.0 ? gearing : DEFAULT_GEARING) {}

void IBKnobControl::OnMouseDown(float x, float y, const IMouseMod& mod) {
  (void)x;
  (void)y;
  (void)mod;
  // A value that is not a number starts the drag from 0.
  mDragValue = std::isfinite(mValue) ? std::clamp(mValue, 0.0, 1.0) : 0.0;
}

void IBKnobControl::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) {
  (void)x;
  (void)y;
  const double gearing = IsFine(mod) ? mGearing * kFineFactor : mGearing;
  // Layout y grows downward, so an upward drag (dY < 0) raises the value.
  const double travel = mDirection == EDirection::Vertical ? -static_cast<double>(dY) : dX;
  const double size = mDirection == EDirection::Vertical ? mRECT.H() : mRECT.W();
  // A zero-sized knob would divide by zero, so it ignores drags.
  if (!(size > 0.0) || !std::isfinite(travel) || travel == 0.0) return;
  // For example, a vertical knob 50 high with gearing 4 rises by 20 / 200 = 0.1 on a 20-unit
  // upward drag, or by 0.01 with Shift held.
  mDragValue = std::clamp(mDragValue + travel / (size * gearing), 0.0, 1.0);
  mValue = mDragValue;
  SetDirty(true);
}

void IBKnobControl::OnMouseWheel(float x, float y, const IMouseMod& mod, float d) {
  (void)x;
  (void)y;
  if (!std::isfinite(d) || d == 0.f) return;
  const double step = IsFine(mod) ? kWheelStep / kFineFactor : kWheelStep;
  const double start = std::isfinite(mValue) ? mValue : 0.0;
  // The step scales with the wheel delta: d = 3 moves the value by 0.03, or by 0.003 when fine.
  mValue = std::clamp(start + step * d, 0.0, 1.0);
  SetDirty(true);
}

} // namespace iplug::igraphics
