/*
 * Default behaviour of the base control. Pointer handlers do nothing except track hover. A value
 * comes in from the delegate and is only stored and redrawn, or it is set by the user and
 * published through SetDirty. Animations are timed on the drawing context's clock.
 */
#include "IControl.h"

#include <algorithm>
#include <cmath>

#include "IGEditorDelegate.h"
#include "IGraphics.h"

namespace iplug::igraphics {

void EmptyClickActionFunc(IControl* pCaller) {
  (void)pCaller;
}

IControl::IControl(const IRECT& bounds, int paramIdx, IActionFunction actionFunc)
    : mRECT(bounds), mTargetRECT(bounds), mParamIdx(paramIdx), mActionFunc(std::move(actionFunc)) {}

void IControl::OnMouseDown(float x, float y, const IMouseMod& mod) {
  (void)x;
  (void)y;
  (void)mod;
}

void IControl::OnMouseUp(float x, float y, const IMouseMod& mod) {
  (void)x;
  (void)y;
  (void)mod;
}

void IControl::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) {
  (void)x;
  (void)y;
  (void)dX;
  (void)dY;
  (void)mod;
}

void IControl::OnMouseDblClick(float x, float y, const IMouseMod& mod) {
  (void)x;
  (void)y;
  (void)mod;
}

void IControl::OnMouseWheel(float x, float y, const IMouseMod& mod, float d) {
  (void)x;
  (void)y;
  (void)mod;
  (void)d;
}

void IControl::OnMouseOver(float x, float y, const IMouseMod& mod) {
  (void)x;
  (void)y;
  (void)mod;
  // Redraws only when the hover state actually changes.
  if (!mMouseIsOver) mDirty = true;
  mMouseIsOver = true;
}

void IControl::OnMouseOut() {
  if (mMouseIsOver) mDirty = true;
  mMouseIsOver = false;
}

void IControl::Animate() {
  if (mAnimationFunc) mAnimationFunc(this);
}

void IControl::SetValueFromDelegate(double value) {
  // While a pointer holds the control the user's gesture wins over the host.
  if (mGraphics && mGraphics->ControlIsCaptured(this)) return;
  // An unchanged value causes no redraw.
  if (value != mValue) {
    mValue = value;
    mDirty = true;
  }
}

void IControl::SetDirty(bool triggerAction) {
  // A value that is not a number is replaced by the parameter's normalised value, or 0 without
  // one. Nothing is sent and the action does not run, even when asked.
  if (std::isnan(mValue)) {
    // Nothing sensible to send: fall back to what the parameter holds.
    const IParam* pParam = GetParam();
    mValue = pParam ? pParam->GetNormalized() : 0.0;
    mDirty = true;
    return;
  }
  // Clamped before sending, so the parameter only ever receives 0 ... 1.
  mValue = std::clamp(mValue, 0.0, 1.0);
  mDirty = true;
  if (!triggerAction) return;
  // The order is parameter first, then the controls sharing it, then the action, so the action
  // sees a value already sent.
  if (mDelegate && GetParam()) mDelegate->SendParameterValueFromUI(mParamIdx, mValue);
  if (mGraphics) mGraphics->UpdatePeers(this);
  if (mActionFunc) mActionFunc(this);
}

const IParam* IControl::GetParam() const {
  return mDelegate ? mDelegate->GetParam(mParamIdx) : nullptr;
}

void IControl::SetAnimation(IAnimationFunction func, double durationMs) {
  mAnimationFunc = std::move(func);
  // Without a drawing context the start time is 0, and the elapsed time also reads 0.
  mAnimationStartMs = mGraphics ? mGraphics->GetClockMs() : 0.0;
  mAnimationDurationMs = durationMs;
}

double IControl::GetAnimationElapsedMs() const {
  return mGraphics ? mGraphics->GetClockMs() - mAnimationStartMs : 0.0;
}

double IControl::GetAnimationProgress() const {
  // A zero, negative or not-a-number duration reports the animation as complete.
  if (!(mAnimationDurationMs > 0.0)) return 1.0;
  return std::clamp(GetAnimationElapsedMs() / mAnimationDurationMs, 0.0, 1.0);
}

void IControl::OnEndAnimation() {
  // Clearing the function stops Animate() from calling it and makes GetAnimationRunning() false.
  mAnimationFunc = nullptr;
  mAnimationDurationMs = 0.0;
  mDirty = true;
}

void IControl::Hide(bool hide) {
  mHide = hide;
  mDirty = true;
}

void IControl::SetDisabled(bool disable) {
  mDisabled = disable;
  mDirty = true;
}

} // namespace iplug::igraphics
