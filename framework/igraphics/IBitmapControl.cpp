/*
 * Draws the frame that matches the control's value, and reloads the picture when the display's
 * scale changes.
 */
#include "IBitmapControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "IGraphics.h"

namespace iplug::igraphics {

IBitmapControl::IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx)
    : IBitmapControl(FrameBounds(x, y, bitmap), bitmap, paramIdx) {}

IBitmapControl::IBitmapControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx)
    : IControl(bounds, paramIdx), mBitmap(bitmap) {}

IRECT IBitmapControl::FrameBounds(float x, float y, const IBitmap& bitmap) {
  return IRECT(x, y, x + static_cast<float>(bitmap.FW()), y + static_cast<float>(bitmap.FH()));
}

int IBitmapControl::FrameIndexFor(double value, int nFrames) {
  if (nFrames < 2 || !std::isfinite(value)) return 0;
  // Adding 0.5 before the cut rounds to the nearest frame. With 5 frames, 0.6 gives 2.9, so frame
  // 2; 0.65 gives 3.1, so frame 3.
  const double k = (nFrames - 1) * std::clamp(value, 0.0, 1.0) + 0.5;
  return std::clamp(static_cast<int>(k), 0, nFrames - 1);
}

void IBitmapControl::Draw(IGraphics& g) {
  g.DrawBitmapFrame(mBitmap, mRECT, FrameIndex());
}

void IBitmapControl::OnScreenScaleChanged() {
  if (!mGraphics || !mBitmap.IsValid()) return;
  IBitmap reloaded = mGraphics->LoadBitmap(mBitmap.GetResourceName().c_str(), mBitmap.N(),
                                           mBitmap.GetFramesAreHorizontal());
  // A failed reload keeps the old picture. The control is redrawn either way.
  if (reloaded.IsValid()) mBitmap = std::move(reloaded);
  mDirty = true;
}

} // namespace iplug::igraphics
