#pragma once

#include <functional>
#include <string>

#include "IGraphicsStructs.h"

namespace iplug {
class IParam;
}

namespace iplug::igraphics {

class IGraphics;
class IGEditorDelegate;
class IControl;

inline constexpr int kNoParameter = -1;
inline constexpr int kNoTag = -1;

using IActionFunction = std::function<void(IControl*)>;
using IAnimationFunction = std::function<void(IControl*)>;

// The action every control starts with: it does nothing.
void EmptyClickActionFunc(IControl* pCaller);

// The base of everything the drawing context holds: a rectangle in layout
// units, an optional bound parameter, one normalised value (0 ... 1), the
// action run after a user gesture has changed the value, and an optional
// timed animation. The drawing context owns its controls.
class IControl {
public:
  explicit IControl(const IRECT& bounds, int paramIdx = kNoParameter,
                    IActionFunction actionFunc = EmptyClickActionFunc);
  virtual ~IControl() = default;

  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  virtual void Draw(IGraphics& g) = 0;

  // After the control is attached and knows its delegate and drawing context.
  virtual void OnInit() {}
  // After the drawing context changed its draw scale.
  virtual void OnRescale() {}
  // After the display's density changed the target scale of the pictures:
  // a control that shows a picture loads it again.
  virtual void OnScreenScaleChanged() {}

  // Pointer input, in layout units.
  virtual void OnMouseDown(float x, float y, const IMouseMod& mod);
  virtual void OnMouseUp(float x, float y, const IMouseMod& mod);
  virtual void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  virtual void OnMouseDblClick(float x, float y, const IMouseMod& mod);
  virtual void OnMouseWheel(float x, float y, const IMouseMod& mod, float d);
  virtual void OnMouseOver(float x, float y, const IMouseMod& mod);
  virtual void OnMouseOut();
  virtual bool IsHit(float x, float y) const { return mTargetRECT.Contains(x, y); }

  // Runs on every frame tick of the drawing context's clock.
  virtual void Animate();

  // A value arriving from the delegate (host automation, a restored state):
  // stored and redrawn; the action does not run. Ignored while a pointer
  // holds the control; when the last pointer lets go, the drawing context
  // hands the control its parameter's value of that moment.
  virtual void SetValueFromDelegate(double value);
  // A value changed by the user: clamped to 0 ... 1, redrawn, sent to the
  // bound parameter, handed to the controls bound to the same parameter, and
  // last the action runs (when `triggerAction`).
  virtual void SetDirty(bool triggerAction = true);

  void SetValue(double value) { mValue = value; }
  double GetValue() const { return mValue; }

  int GetParamIdx() const { return mParamIdx; }
  void SetParamIdx(int paramIdx) { mParamIdx = paramIdx; }
  // The bound parameter; nullptr when the index is negative or not below the
  // plug-in's parameter count.
  const IParam* GetParam() const;

  const IRECT& GetRECT() const { return mRECT; }
  void SetRECT(const IRECT& bounds) { mRECT = bounds; }
  const IRECT& GetTargetRECT() const { return mTargetRECT; }
  void SetTargetRECT(const IRECT& bounds) { mTargetRECT = bounds; }
  void SetTargetAndDrawRECTs(const IRECT& bounds) { mRECT = mTargetRECT = bounds; }

  void SetActionFunction(IActionFunction actionFunc) { mActionFunc = std::move(actionFunc); }
  const IActionFunction& GetActionFunction() const { return mActionFunc; }

  // A timed animation driven by the drawing context's clock: `func` runs on
  // every frame tick until it calls OnEndAnimation().
  void SetAnimation(IAnimationFunction func, double durationMs);
  void SetAnimation(IAnimationFunction func) { mAnimationFunc = std::move(func); }
  // Milliseconds and fraction (0 ... 1) of the current animation's duration.
  double GetAnimationElapsedMs() const;
  double GetAnimationProgress() const;
  double GetAnimationDuration() const { return mAnimationDurationMs; }
  bool GetAnimationRunning() const { return mAnimationFunc != nullptr; }
  virtual void OnEndAnimation();

  void SetDelegate(IGEditorDelegate& dlg) { mDelegate = &dlg; }
  IGEditorDelegate* GetDelegate() const { return mDelegate; }
  void SetGraphics(IGraphics* pGraphics) { mGraphics = pGraphics; }
  IGraphics* GetUI() const { return mGraphics; }

  void SetTag(int tag) { mTag = tag; }
  int GetTag() const { return mTag; }
  void SetGroup(const char* group) { mGroup = group ? group : ""; }
  const char* GetGroup() const { return mGroup.c_str(); }

  void Hide(bool hide);
  bool IsHidden() const { return mHide; }
  void SetDisabled(bool disable);
  bool IsDisabled() const { return mDisabled; }
  void SetIgnoreMouse(bool ignore) { mIgnoreMouse = ignore; }
  bool GetIgnoreMouse() const { return mIgnoreMouse; }
  bool GetMouseIsOver() const { return mMouseIsOver; }

  bool IsDirty() const { return mDirty; }
  void SetClean() { mDirty = false; }
  void MarkDirty() { mDirty = true; }

protected:
  IRECT mRECT;
  IRECT mTargetRECT;
  int mParamIdx = kNoParameter;
  double mValue = 0.0;
  IActionFunction mActionFunc;
  IAnimationFunction mAnimationFunc;
  double mAnimationStartMs = 0.0;
  double mAnimationDurationMs = 0.0;
  IGEditorDelegate* mDelegate = nullptr;
  IGraphics* mGraphics = nullptr;
  std::string mGroup;
  int mTag = kNoTag;
  bool mHide = false;
  bool mDisabled = false;
  bool mIgnoreMouse = false;
  bool mMouseIsOver = false;
  bool mDirty = true;
};

} // namespace iplug::igraphics
