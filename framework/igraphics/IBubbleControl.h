#pragma once

#include <string>

#include "IControl.h"

namespace iplug::igraphics {

// A bubble that shows a control's value text next to it while the user
// changes it. The drawing context asks it to show (IGraphics::ShowBubbleControl).
//
// Size: the text's box in the bubble's style, widened and heightened to at
// least the minimum content size, is the content; the body is the content
// plus kHorizontalPadding on the left and the right; a margin of kMargin all
// round holds the drop shadow and, on one side, the pointer (kPointerWidth
// wide at its base, kPointerLength long) whose tip is the anchor.
//
// Placement: vertically the bubble stands above the anchor, centred on it,
// unless its top would leave the drawing area: then it hangs below the
// caller. Horizontally it stands right of the anchor, centred on it, unless
// its right edge would come closer than kRightEdgeGap to the area's right
// edge: then it stands left of the caller.
//
// Timing (on the drawing context's clock): a hidden bubble fades in over
// kFadeMs to kMaxOpacity and holds for kHoldMs. Then, every kRecheckMs for as
// long as a pointer holds the caller, it looks again; once the caller is let
// go it fades out over kFadeMs and hides. A new text while it shows replaces
// text and place at once and leaves the timing alone.
class IBubbleControl : public IControl {
public:
  enum class EPhase { Hidden, FadingIn, Holding, FadingOut };

  static constexpr double kFadeMs = 200.0;
  static constexpr double kHoldMs = 1000.0;
  static constexpr double kRecheckMs = 200.0;
  static constexpr float kMaxOpacity = 0.95f;
  static constexpr float kHorizontalPadding = 5.f;
  static constexpr float kMargin = 10.f;
  static constexpr float kPointerWidth = 10.f;
  static constexpr float kPointerLength = 10.f;
  static constexpr float kRightEdgeGap = 15.f;
  static constexpr float kOutlineWidth = 2.f;
  static constexpr float kShadowOffset = 2.f;
  static constexpr float kShadowBlur = 10.f;
  static constexpr IColor kShadowColor{128, 0, 0, 0};

  IBubbleControl(const IText& text = DEFAULT_TEXT, const IColor& fillColor = COLOR_WHITE,
                 const IColor& strokeColor = COLOR_BLACK, float roundness = 5.f);

  void Draw(IGraphics& g) override;
  // Advances the timing; runs on every frame tick while the bubble shows.
  void Animate() override;

  // Shows `str` for `pCaller` with the pointer's tip at (x, y); `touchID` is
  // the pointer that holds the caller (-1: none in particular).
  void ShowBubble(IControl* pCaller, float x, float y, const char* str, EDirection dir,
                  const IRECT& minimumContentBounds, int touchID = -1);

  EPhase GetPhase() const { return mPhase; }
  bool IsShowing() const { return mPhase != EPhase::Hidden; }
  float GetOpacity() const { return mOpacity; }
  const std::string& GetText() const { return mStr; }
  IControl* GetCaller() const { return mCaller; }
  int GetTouchID() const { return mTouchID; }
  const IText& GetTextStyle() const { return mText; }
  const IColor& GetFillColor() const { return mFillColor; }
  const IColor& GetStrokeColor() const { return mStrokeColor; }
  float GetRoundness() const { return mRoundness; }
  // The whole bubble (body, margin, pointer) is the control's rectangle.
  const IRECT& GetBodyBounds() const { return mBodyBounds; }
  float GetTipX() const { return mTipX; }
  float GetTipY() const { return mTipY; }

private:
  // Which way the pointer points from the body to the anchor.
  enum class EPointer { Down, Up, Left, Right };

  void Place(float x, float y, EDirection dir, const IRECT& minimumContentBounds);
  void StartPhase(EPhase phase, double startMs);
  void HideBubble();
  void DrawPointer(IGraphics& g) const;

  IText mText;
  IColor mFillColor;
  IColor mStrokeColor;
  float mRoundness;

  std::string mStr;
  IControl* mCaller = nullptr;
  int mTouchID = -1;
  IRECT mBodyBounds;
  EPointer mPointer = EPointer::Down;
  float mTipX = 0.f;
  float mTipY = 0.f;

  EPhase mPhase = EPhase::Hidden;
  double mPhaseStartMs = 0.0;
  double mNextCheckMs = 0.0;
  float mOpacity = 0.f;
};

} // namespace iplug::igraphics
