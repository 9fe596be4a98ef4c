#pragma once

#include "IBitmapControl.h"

namespace iplug::igraphics {

// Drag gearing of a knob: a drag over this many times the knob's size sweeps
// the whole range.
inline constexpr double DEFAULT_GEARING = 4.0;

// A knob drawn from a film strip. A vertical drag raises the value upward
// (a horizontal one to the right): each layout unit moves the normalised value
// by 1 / (knob size * gearing), ten times finer with Shift or Control held.
// Each mouse-wheel step moves it by 0.01 (0.001 finer). The value stays
// within 0 ... 1, and every change goes to the parameter and the action.
class IBKnobControl : public IBitmapControl {
public:
  IBKnobControl(float x, float y, const IBitmap& bitmap, int paramIdx,
                EDirection direction = EDirection::Vertical, double gearing = DEFAULT_GEARING);
  IBKnobControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx,
                EDirection direction = EDirection::Vertical, double gearing = DEFAULT_GEARING);

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) override;

  EDirection GetDirection() const { return mDirection; }
  double GetGearing() const { return mGearing; }

  static constexpr double kWheelStep = 0.01;
  static constexpr double kFineFactor = 10.0;

private:
  static bool IsFine(const IMouseMod& mod) { return mod.S || mod.C; }

  EDirection mDirection;
  double mGearing;
  // The value the drag has reached, before the clamp to 0 ... 1 of each step
  // is applied: kept apart from the control's value so that a value the host
  // sends meanwhile does not move the user's knob.
  double mDragValue = 0.0;
};

} // namespace iplug::igraphics
