/*
 * Holds the plug-in's closures for making and laying out a drawing context, and owns that context
 * while the editor is open. OpenWindow makes a context on demand and restores the size and scale
 * that CloseWindow saved just before destroying the previous one. Parameter values flow from the
 * plug-in to the context through SendParameterValueFromDelegate, and size changes flow from the
 * context to the host through EditorResizeFromUI.
 */
#include "IGEditorDelegate.h"

#include "IGraphics.h"

namespace iplug {
namespace igraphics {

IGEditorDelegate::IGEditorDelegate(int nParams) : IEditorDelegate(nParams) {}

IGEditorDelegate::~IGEditorDelegate() = default;

IGraphics* IGEditorDelegate::CreateGraphics() {
  if (!mMakeGraphicsFunc) return nullptr;
  return mMakeGraphicsFunc();
}

void IGEditorDelegate::LayoutUI(IGraphics* pGraphics) {
  if (mLayoutFunc) mLayoutFunc(pGraphics);
}

void* IGEditorDelegate::OpenWindow(void* pParent) {
  if (!mGraphics) {
    // A throwing closure leaves no context behind; the next open tries again.
    mGraphics.reset(CreateGraphics());
    // The saved values are all zero until the first close, so a first open keeps the size the
    // closure chose.
    if (mGraphics && mLastWidth != 0 && mLastHeight != 0 && mLastScale != 0.f)
      mGraphics->Resize(mLastWidth, mLastHeight, mLastScale, true);
  }
  return mGraphics ? mGraphics->OpenWindow(pParent) : nullptr;
}

void IGEditorDelegate::CloseWindow() {
  // OnUIClose or the context's own CloseWindow may call back into this method; the flag makes such
  // a nested call return at once.
  if (mClosing) return;
  // Cleared on every way out, so that a throwing hook cannot block later closes.
  struct ClosingFlag {
    bool& flag;
    explicit ClosingFlag(bool& f) : flag(f) { flag = true; }
    ~ClosingFlag() { flag = false; }
  } closing(mClosing);

  OnUIClose();
  if (mGraphics) {
    // Saved before the context is destroyed, because afterwards there is nothing left to ask.
    mLastWidth = mGraphics->Width();
    mLastHeight = mGraphics->Height();
    mLastScale = mGraphics->GetDrawScale();
    mGraphics->CloseWindow();
    mGraphics.reset();
  }
}

void IGEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) {
  if (!mGraphics) return;
  if (!normalized) {
    const IParam* pParam = GetParam(paramIdx);
    if (!pParam) return;
    // Controls take values in 0 to 1, so a plain value is mapped through the parameter's own range
    // first; an unknown index drops the value.
    value = pParam->ToNormalized(value);
  }
  mGraphics->SetControlValuesFromDelegate(paramIdx, value);
}

void IGEditorDelegate::EditorResizeFromUI(int viewWidth, int viewHeight, bool needsPlatformResize) {
  (void)needsPlatformResize;
  if (mHostResizeFunc) mHostResizeFunc(viewWidth, viewHeight);
}

} // namespace igraphics
} // namespace iplug
