#include "IBubbleControl.h"

#include <algorithm>
#include <cmath>

#include "IGraphics.h"

namespace iplug::igraphics {

IBubbleControl::IBubbleControl(const IText& text, const IColor& fillColor,
                               const IColor& strokeColor, float roundness)
    : IControl(IRECT()), mText(text), mFillColor(fillColor), mStrokeColor(strokeColor),
      mRoundness(roundness) {
  // Drawn over the other controls, never in their way.
  SetIgnoreMouse(true);
  mHide = true;
}

void IBubbleControl::ShowBubble(IControl* pCaller, float x, float y, const char* str,
                                EDirection dir, const IRECT& minimumContentBounds, int touchID) {
  mStr = str ? str : "";
  mCaller = pCaller;
  mTouchID = touchID;
  Place(x, y, dir, minimumContentBounds);
  mDirty = true;
  if (mPhase != EPhase::Hidden) return; // text and place change; the timing goes on

  StartPhase(EPhase::FadingIn, mGraphics ? mGraphics->GetClockMs() : 0.0);
  mOpacity = 0.f;
  mHide = false;
  // The frame ticks of the drawing context drive Tick() through Animate().
  SetAnimation([](IControl*) {});
}

void IBubbleControl::Place(float x, float y, EDirection dir, const IRECT& minimumContentBounds) {
  IRECT textBox;
  if (mGraphics) mGraphics->MeasureText(mText, mStr.c_str(), textBox);
  const float contentW = std::max(textBox.W(), minimumContentBounds.W());
  const float contentH = std::max(textBox.H(), minimumContentBounds.H());
  const float w = contentW + 2.f * (kHorizontalPadding + kMargin);
  const float h = contentH + 2.f * kMargin;
  const IRECT area = mGraphics ? mGraphics->GetBounds() : IRECT();
  const IRECT caller = mCaller ? mCaller->GetRECT() : IRECT(x, y, x, y);

  IRECT whole;
  if (dir == EDirection::Vertical) {
    whole = IRECT(x - 0.5f * w, y - h, x + 0.5f * w, y);
    mPointer = EPointer::Down;
    mTipX = x;
    mTipY = y;
    if (whole.T < area.T) {
      whole = IRECT(x - 0.5f * w, caller.B, x + 0.5f * w, caller.B + h);
      mPointer = EPointer::Up;
      mTipY = caller.B;
    }
  } else {
    whole = IRECT(x, y - 0.5f * h, x + w, y + 0.5f * h);
    mPointer = EPointer::Left;
    mTipX = x;
    mTipY = y;
    if (whole.R > area.R - kRightEdgeGap) {
      whole = IRECT(caller.L - w, y - 0.5f * h, caller.L, y + 0.5f * h);
      mPointer = EPointer::Right;
      mTipX = caller.L;
    }
  }
  SetTargetAndDrawRECTs(whole);
  mBodyBounds = whole.GetPadded(-kMargin);
}

void IBubbleControl::StartPhase(EPhase phase, double startMs) {
  mPhase = phase;
  mPhaseStartMs = startMs;
}

void IBubbleControl::HideBubble() {
  mPhase = EPhase::Hidden;
  mOpacity = 0.f;
  mHide = true;
  mCaller = nullptr;
  mTouchID = -1;
  OnEndAnimation();
}

void IBubbleControl::Animate() {
  if (!mGraphics || mPhase == EPhase::Hidden) return;
  const double now = mGraphics->GetClockMs();
  mDirty = true;
  // Phases end at their scheduled times, not at the frame tick that notices,
  // so the timing does not depend on the frame rate.
  for (;;) {
    switch (mPhase) {
    case EPhase::FadingIn:
      if (now < mPhaseStartMs + kFadeMs) {
        mOpacity = kMaxOpacity * static_cast<float>((now - mPhaseStartMs) / kFadeMs);
        return;
      }
      mOpacity = kMaxOpacity;
      mNextCheckMs = mPhaseStartMs + kFadeMs + kHoldMs;
      StartPhase(EPhase::Holding, mPhaseStartMs + kFadeMs);
      continue;
    case EPhase::Holding:
      mOpacity = kMaxOpacity;
      if (now < mNextCheckMs) return;
      if (mGraphics->ControlIsCaptured(mCaller)) {
        mNextCheckMs += kRecheckMs;
        continue;
      }
      StartPhase(EPhase::FadingOut, mNextCheckMs);
      continue;
    case EPhase::FadingOut:
      if (now < mPhaseStartMs + kFadeMs) {
        mOpacity = kMaxOpacity * static_cast<float>(1.0 - (now - mPhaseStartMs) / kFadeMs);
        return;
      }
      HideBubble();
      return;
    case EPhase::Hidden:
      return;
    }
  }
}

void IBubbleControl::Draw(IGraphics& g) {
  if (mPhase == EPhase::Hidden || !(mOpacity > 0.f)) return;
  // Drawn whole, then laid over the editor at the bubble's opacity.
  g.StartGroup();
  g.DrawDropShadow(mBodyBounds, mRoundness, kShadowBlur, kShadowOffset, kShadowOffset,
                   kShadowColor);
  g.FillRoundRect(mFillColor, mBodyBounds, mRoundness);
  g.DrawRoundRect(mStrokeColor, mBodyBounds, mRoundness, nullptr, kOutlineWidth);
  DrawPointer(g);
  g.DrawText(mText, mStr.c_str(), mBodyBounds.GetHPadded(-kHorizontalPadding));
  const IBlend blend(mOpacity);
  g.EndGroup(&blend);
}

void IBubbleControl::DrawPointer(IGraphics& g) const {
  // The base's middle on the body's edge, and the unit vectors along the edge
  // (e) and from the tip into the body (n).
  float baseX = mTipX;
  float baseY = mTipY;
  float ex = 1.f, ey = 0.f, nx = 0.f, ny = 0.f;
  switch (mPointer) {
  case EPointer::Down:
    baseY = mBodyBounds.B;
    ny = -1.f;
    break;
  case EPointer::Up:
    baseY = mBodyBounds.T;
    ny = 1.f;
    break;
  case EPointer::Left:
    baseX = mBodyBounds.L;
    ex = 0.f;
    ey = 1.f;
    nx = 1.f;
    break;
  case EPointer::Right:
    baseX = mBodyBounds.R;
    ex = 0.f;
    ey = 1.f;
    nx = -1.f;
    break;
  }
  const float half = 0.5f * kPointerWidth;
  const float x1 = baseX + ex * half, y1 = baseY + ey * half;
  const float x2 = baseX - ex * half, y2 = baseY - ey * half;
  g.FillTriangle(mFillColor, x1, y1, x2, y2, mTipX, mTipY);
  // Open the outline where the pointer joins the body: cover the stroke
  // between the base's ends, on both sides of the edge.
  const float in = kOutlineWidth;
  const float out = 0.5f * kOutlineWidth;
  const float cx[4] = {x1 + nx * in, x2 + nx * in, x1 - nx * out, x2 - nx * out};
  const float cy[4] = {y1 + ny * in, y2 + ny * in, y1 - ny * out, y2 - ny * out};
  g.FillRect(mFillColor, IRECT(*std::min_element(cx, cx + 4), *std::min_element(cy, cy + 4),
                               *std::max_element(cx, cx + 4), *std::max_element(cy, cy + 4)));
  g.DrawLine(mStrokeColor, x1, y1, mTipX, mTipY, nullptr, kOutlineWidth);
  g.DrawLine(mStrokeColor, x2, y2, mTipX, mTipY, nullptr, kOutlineWidth);
}

} // namespace iplug::igraphics
