/*
 * Draws a square handle in the editor's bottom-right corner and turns pointer gestures on it into
 * resizing of the drawing context. A press and a release switch the drag state that picks the
 * colour. Each drag step hands the pointer position to the context's OnDragResize, and a double
 * click asks for draw scale 1 at the current layout size. OnRescale rebuilds the handle's
 * rectangle from the stored pixel side.
 */
#include "ICornerResizerControl.h"

#include <cmath>

#include "IGraphics.h"

namespace iplug::igraphics {

ICornerResizerControl::ICornerResizerControl(const IRECT& graphicsBounds, float size,
                                             const IColor& color, const IColor& mouseOverColor,
                                             const IColor& dragColor)
    : IControl(graphicsBounds.GetFromBottom(size).GetFromRight(size)),
      mSize(std::isfinite(size) && size > 0.f ? size : 0.f), mColor(color),
      mMouseOverColor(mouseOverColor), mDragColor(dragColor) {}

void ICornerResizerControl::OnRescale() {
  if (!mGraphics) return;
  // Keeps the side constant in pixels: 20 pixels at draw scale 2 is 10 layout units.
  const float side = mSize / mGraphics->GetDrawScale();
  SetTargetAndDrawRECTs(mGraphics->GetBounds().GetFromBottom(side).GetFromRight(side));
}

const IColor& ICornerResizerControl::CurrentColor() const {
  if (mDragging) return mDragColor;
  if (mMouseIsOver) return mMouseOverColor;
  return mColor;
}

void ICornerResizerControl::Draw(IGraphics& g) {
  // The three corners are top-right, bottom-right and bottom-left, filling the lower-right half of
  // the square.
  g.FillTriangle(CurrentColor(), mRECT.R, mRECT.T, mRECT.R, mRECT.B, mRECT.L, mRECT.B);
}

void ICornerResizerControl::OnMouseDown(float x, float y, const IMouseMod& mod) {
  (void)x;
  (void)y;
  (void)mod;
  mDragging = true;
  mDirty = true;
}

void ICornerResizerControl::OnMouseUp(float x, float y, const IMouseMod& mod) {
  (void)x;
  (void)y;
  (void)mod;
  mDragging = false;
  mDirty = true;
}

void ICornerResizerControl::OnMouseDrag(float x, float y, float dX, float dY,
                                        const IMouseMod& mod) {
  (void)dX;
  (void)dY;
  (void)mod;
  if (mGraphics) mGraphics->OnDragResize(x, y);
}

void ICornerResizerControl::OnMouseDblClick(float x, float y, const IMouseMod& mod) {
  (void)x;
  (void)y;
  (void)mod;
  // Resize clamps scale 1 into the context's allowed range, and returns early when nothing
  // changes.
  if (mGraphics) mGraphics->Resize(mGraphics->Width(), mGraphics->Height(), 1.f, true);
}

} // namespace iplug::igraphics
