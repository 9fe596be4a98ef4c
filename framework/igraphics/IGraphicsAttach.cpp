// The drawing context's convenience attach calls and the value bubble's
// routing: they build the toolkit's own controls.

#include "IBitmapControl.h"
#include "IBubbleControl.h"
#include "ICornerResizerControl.h"
#include "IGraphics.h"

namespace iplug::igraphics {

void IGraphics::AttachBackground(const char* fileName) {
  AttachBackgroundControl(new IBitmapControl(0.f, 0.f, LoadBitmap(fileName, 1), kNoParameter));
}

void IGraphics::AttachCornerResizer(EUIResizerMode sizeMode, bool layoutOnResize,
                                    const IColor& color, const IColor& mouseOverColor,
                                    const IColor& dragColor, float size) {
  AttachCornerResizer(
      new ICornerResizerControl(GetBounds(), size, color, mouseOverColor, dragColor), sizeMode,
      layoutOnResize);
}

void IGraphics::AttachBubbleControl(const IText& text) {
  AttachBubbleControl(new IBubbleControl(text, COLOR_WHITE, COLOR_BLACK, 5.f));
}

void IGraphics::ShowBubbleControl(IControl* pCaller, float x, float y, const char* str,
                                  EDirection dir, IRECT minimumContentBounds) {
  std::vector<IBubbleControl*> bubbles;
  for (const auto& pControl : mBubbleControls)
    if (auto* pBubble = dynamic_cast<IBubbleControl*>(pControl.get())) bubbles.push_back(pBubble);
  if (bubbles.empty() || !pCaller) return;

  if (!mEnableMultiTouch) {
    bubbles.front()->ShowBubble(pCaller, x, y, str, dir, minimumContentBounds);
    return;
  }

  // Several fingers may turn several knobs at once: one bubble per pointer,
  // and none for a change that no single pointer makes (a wheel step).
  const std::vector<int> pointers = GetTouchIdentifiers(pCaller);
  if (pointers.size() != 1) return;
  const int pointer = pointers.front();
  for (IBubbleControl* pBubble : bubbles) {
    if (pBubble->IsShowing() && pBubble->GetTouchID() == pointer) {
      pBubble->ShowBubble(pCaller, x, y, str, dir, minimumContentBounds, pointer);
      return;
    }
  }
  IBubbleControl* pBubble = bubbles[mNextBubble % bubbles.size()];
  mNextBubble = (mNextBubble + 1) % bubbles.size();
  pBubble->ShowBubble(pCaller, x, y, str, dir, minimumContentBounds, pointer);
}

} // namespace iplug::igraphics
