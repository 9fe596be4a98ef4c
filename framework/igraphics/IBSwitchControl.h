#pragma once

#include "IBitmapControl.h"

namespace iplug::igraphics {

// A switch drawn from a film strip of its states: each click moves it to the
// next state, from the last back to the first (with two states: a toggle).
class IBSwitchControl : public IBitmapControl {
public:
  IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter);
  IBSwitchControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx = kNoParameter);

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;

  // Number of states: the strip's frames, at least two.
  int NStates() const { return mBitmap.N() > 2 ? mBitmap.N() : 2; }
};

} // namespace iplug::igraphics
