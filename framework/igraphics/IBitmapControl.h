#pragma once

#include "IBitmap.h"
#include "IControl.h"

namespace iplug::igraphics {

// Shows one frame of a film-strip picture: the frame that matches the
// control's value. With one frame it is a plain picture (the background).
class IBitmapControl : public IControl {
public:
  // The rectangle is (x, y, x + frame width, y + frame height), in layout
  // units; an empty bitmap gives an empty rectangle.
  IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter);
  IBitmapControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx = kNoParameter);

  void Draw(IGraphics& g) override;
  // Loads the picture again by the name it was asked for, for the drawing
  // context's new target scale; keeps the old one when that fails.
  void OnScreenScaleChanged() override;

  // The frame for the current value: (N - 1) * v + 0.5 cut to a whole
  // number, held within 0 ... N - 1 (0 for a value that is not a number).
  int FrameIndex() const { return FrameIndexFor(mValue, mBitmap.N()); }
  static int FrameIndexFor(double value, int nFrames);

  const IBitmap& GetBitmap() const { return mBitmap; }

  // Where a control of the picture's frame size stands at (x, y).
  static IRECT FrameBounds(float x, float y, const IBitmap& bitmap);

protected:
  IBitmap mBitmap;
};

} // namespace iplug::igraphics
