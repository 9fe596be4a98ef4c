/*
 * Mac drawing context on the Cairo back end, with a headless view as its window. OpenWindow first
 * closes any open view. It then creates the surface, sets the main screen's scale, lays out and
 * fills the controls, and attaches the view to the host's parent only after all that. CloseWindow
 * detaches first, destroys the surface, and releases the view last.
 */
#include "IGraphicsMac.h"

#include "IGEditorDelegate.h"
#include "MacResourceLookup.h"
#include "MacScreen.h"

namespace iplug::igraphics {

IGraphicsMac::IGraphicsMac(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
    : IGraphicsCairo(dlg, w, h, fps, scale) {}

IGraphicsMac::~IGraphicsMac() {
  // CloseWindow does nothing when no view is open.
  CloseWindow();
}

void* IGraphicsMac::OpenWindow(void* pParent) {
  CloseWindow();
  mView = std::make_unique<IGraphicsHeadlessView>(
      *this, static_cast<hostwindow::HostParentView*>(pParent));
  // A view taken out of its parent by the host closes the editor.
  mView->SetRemovedFromParentFunc([this] { GetDelegate().CloseWindow(); });
  CreateSurface();
  SetScreenScale(MacMainScreenBackingScaleFactor());
  GetDelegate().LayoutUI(this);
  SendCurrentParamValuesToControls();
  GetDelegate().OnUIOpen();
  mView->AttachToParent();
  return mView.get();
}

void IGraphicsMac::CloseWindow() {
  if (!mView) return;
  mView->DetachFromParent();
  TeardownView();
  DestroySurface();
  mView.reset();
}

void IGraphicsMac::PlatformResize() {
  if (mView) mView->NotifyResized();
}

ResourceLocation IGraphicsMac::LocateResource(const char* name, const char* type) const {
  // A lookup is built on each call from the current bundle identifier, sub-path and module path,
  // so the setters take effect at the next lookup.
  return MacResourceLookup{mBundleID, mSharedResourcesSubPath, MacModuleFilePath()}.Locate(name,
                                                                                           type);
}

IGraphics* MakeGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale) {
  return new IGraphicsMac(dlg, w, h, fps, scale);
}

} // namespace iplug::igraphics
