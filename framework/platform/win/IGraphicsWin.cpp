/*
 * Windows drawing context built on the Cairo one. OpenWindow makes a headless view under the
 * host's parent, sets the screen scale from the system density, lays out and fills the controls,
 * and only then attaches the view. CloseWindow undoes these steps in reverse, and the destructor
 * calls it.
 */
#include "IGraphicsWin.h"

#include "IGEditorDelegate.h"
#include "WinResourceLookup.h"

namespace iplug::igraphics {

IGraphicsWin::IGraphicsWin(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
    : IGraphicsCairo(dlg, w, h, fps, scale) {}

IGraphicsWin::~IGraphicsWin() {
  CloseWindow();
}

bool IGraphicsWin::PlatformSupportsMultiTouch() const {
  return (GetSystemMetrics(SM_DIGITIZER) & NID_MULTI_INPUT) != 0;
}

void* IGraphicsWin::OpenWindow(void* pParent) {
  // Opening again first tears down any view that is still open.
  CloseWindow();
  mView = std::make_unique<IGraphicsHeadlessView>(
      *this, static_cast<hostwindow::HostParentView*>(pParent));
  CreateSurface();
  // The system density over 96 gives the scale; for example, 144 dpi gives 1.5.
  SetScreenScale(static_cast<float>(GetDpiForSystem()) / USER_DEFAULT_SCREEN_DPI);
  GetDelegate().LayoutUI(this);
  // Touch is registered only when the editor enables it and the digitizer reports multi-input. The
  // flag makes CloseWindow unregister only what was registered.
  if (MultiTouchEnabled() && (GetSystemMetrics(SM_DIGITIZER) & NID_MULTI_INPUT))
    mTouchRegistered = RegisterTouchWindow(ViewHandle(), 0) != FALSE;
  SendCurrentParamValuesToControls();
  GetDelegate().OnUIOpen();
  mView->AttachToParent();
  return mView.get();
}

void IGraphicsWin::CloseWindow() {
  if (!mView) return;
  if (mTouchRegistered) UnregisterTouchWindow(ViewHandle());
  mTouchRegistered = false;
  mView->DetachFromParent();
  TeardownView();
  DestroySurface();
  mView.reset();
}

void IGraphicsWin::PlatformResize() {
  if (mView) mView->NotifyResized();
}

ResourceLocation IGraphicsWin::LocateResource(const char* name, const char* type) const {
  return WinLocateResource(mHInstance, name, type);
}

IGraphics* MakeGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale) {
  return new IGraphicsWin(dlg, w, h, fps, scale);
}

} // namespace iplug::igraphics
