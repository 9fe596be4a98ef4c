/*
 * Connects a host parent view to the Cairo drawing context. Pointer positions arrive in pixels and
 * are divided by the draw scale before they reach the context. Frames are drawn on demand and
 * copied out as RGBA, and clock and density changes are passed straight on. mAttached records
 * whether the parent holds the view: attach and detach call the parent only when that flag
 * changes, and the destructor detaches.
 */
#include "IGraphicsHeadlessView.h"

namespace iplug::igraphics {

IGraphicsHeadlessView::IGraphicsHeadlessView(IGraphicsCairo& graphics,
                                             hostwindow::HostParentView* pParent)
    : mGraphics(graphics), mParent(pParent) {}

IGraphicsHeadlessView::~IGraphicsHeadlessView() {
  DetachFromParent();
}

void IGraphicsHeadlessView::AttachToParent() {
  if (mParent && !mAttached) {
    mParent->AttachChild(this);
    mAttached = true;
  }
}

void IGraphicsHeadlessView::DetachFromParent() {
  if (mParent && mAttached) {
    // The flag is cleared before the parent is told. If DetachChild calls RemovedFromParent, that
    // call then finds the view detached and returns at once.
    mAttached = false;
    mParent->DetachChild(this);
  }
}

void IGraphicsHeadlessView::NotifyResized() {
  if (mParent && mAttached) mParent->ChildResized(this, PixelWidth(), PixelHeight());
}

int IGraphicsHeadlessView::PixelWidth() const {
  return mGraphics.WindowWidth();
}

int IGraphicsHeadlessView::PixelHeight() const {
  return mGraphics.WindowHeight();
}

void IGraphicsHeadlessView::ReadFrame(uint8_t* rgba, int stride) {
  if (!rgba) return;
  // Drawing before copying makes the frame show the current state rather than the last frame
  // drawn.
  mGraphics.Draw();
  mGraphics.CopyFrameRGBA(rgba, stride);
}

void IGraphicsHeadlessView::AdvanceClock(double ms) {
  mGraphics.AdvanceClock(ms);
}

IMouseMod IGraphicsHeadlessView::ToMouseMod(uint32_t modifiers, bool leftButton) const {
  return IMouseMod(leftButton, false, (modifiers & hostwindow::kModShift) != 0,
                   (modifiers & hostwindow::kModControl) != 0,
                   (modifiers & hostwindow::kModAlt) != 0);
}

void IGraphicsHeadlessView::MouseDown(float x, float y, uint32_t modifiers) {
  mLastX = ToLayout(x);
  mLastY = ToLayout(y);
  mButtonDown = true;
  mGraphics.OnMouseDown(mLastX, mLastY, ToMouseMod(modifiers, true));
}

void IGraphicsHeadlessView::MouseDrag(float x, float y, uint32_t modifiers) {
  const float lx = ToLayout(x);
  const float ly = ToLayout(y);
  // The deltas are in layout units and measured from the previous down or drag point. At draw
  // scale 2, pixels 100 and then 110 give a dX of 5.
  const float dX = lx - mLastX;
  const float dY = ly - mLastY;
  mLastX = lx;
  mLastY = ly;
  mGraphics.OnMouseDrag(lx, ly, dX, dY, ToMouseMod(modifiers, true));
}

void IGraphicsHeadlessView::MouseUp(float x, float y, uint32_t modifiers) {
  // Cleared before the event is passed on, so hover events that follow report no button held.
  mButtonDown = false;
  mGraphics.OnMouseUp(ToLayout(x), ToLayout(y), ToMouseMod(modifiers, true));
}

void IGraphicsHeadlessView::MouseDoubleClick(float x, float y, uint32_t modifiers) {
  mGraphics.OnMouseDblClick(ToLayout(x), ToLayout(y), ToMouseMod(modifiers, true));
}

void IGraphicsHeadlessView::MouseOver(float x, float y, uint32_t modifiers) {
  // Hover reports the left button as held while a press is under way, according to mButtonDown.
  mGraphics.OnMouseOver(ToLayout(x), ToLayout(y), ToMouseMod(modifiers, mButtonDown));
}

void IGraphicsHeadlessView::MouseWheel(float x, float y, float steps, uint32_t modifiers) {
  mGraphics.OnMouseWheel(ToLayout(x), ToLayout(y), ToMouseMod(modifiers, false), steps);
}

void IGraphicsHeadlessView::RemovedFromParent() {
  if (!mAttached) return;
  // The parent is not called back, unlike in DetachFromParent.
  mAttached = false; // the parent has let go already
  if (!mRemovedFromParentFunc) return;
  // The answer may close the editor and so destroy this view: run a copy, and
  // touch nothing of the view after it.
  const std::function<void()> func = mRemovedFromParentFunc;
  func();
}

void IGraphicsHeadlessView::DisplayDensityChanged(float backingScale) {
  mGraphics.SetScreenScale(backingScale);
}

} // namespace iplug::igraphics
