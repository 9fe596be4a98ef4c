#pragma once

#include "IControl.h"

namespace iplug::igraphics {

// The handle in the editor's bottom-right corner: a square of `size` pixels
// at any draw scale (size / scale layout units), drawn as a triangle over its
// lower-right half. Dragging it resizes the editor through the drawing
// context (OnDragResize); a double click returns to draw scale 1.
class ICornerResizerControl : public IControl {
public:
  ICornerResizerControl(const IRECT& graphicsBounds, float size,
                        const IColor& color = COLOR_TRANSLUCENT,
                        const IColor& mouseOverColor = COLOR_BLACK,
                        const IColor& dragColor = COLOR_BLACK);

  void Draw(IGraphics& g) override;
  void OnInit() override { OnRescale(); }
  void OnRescale() override;

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override;

  float GetSize() const { return mSize; }
  bool IsDragging() const { return mDragging; }
  // The colour the handle is drawn in now.
  const IColor& CurrentColor() const;

private:
  float mSize;
  IColor mColor;
  IColor mMouseOverColor;
  IColor mDragColor;
  bool mDragging = false;
};

} // namespace iplug::igraphics
