#pragma once

#include <memory>

#include "IGraphicsCairo.h"
#include "IGraphicsHeadlessView.h"
#include "WinApi.h"

namespace iplug::igraphics {

// The win flavour's drawing context: a headless child view of the host's
// parent view (taken out of it by the host, the editor stays open until the
// host withdraws its container), resources from the module whose handle the
// make-graphics closure hands over, and multi-touch when the digitizer
// reports it.
class IGraphicsWin final : public IGraphicsCairo {
public:
  IGraphicsWin(IGEditorDelegate& dlg, int w, int h, int fps, float scale);
  ~IGraphicsWin() override;

  // `pParent` is a hostwindow::HostParentView* (or null: the view stays unattached).
  void* OpenWindow(void* pParent) override;
  void CloseWindow() override;
  bool WindowIsOpen() const override { return mView != nullptr; }
  // True when GetSystemMetrics(SM_DIGITIZER) has the multi-input bit.
  bool PlatformSupportsMultiTouch() const override;

  void SetWinModuleHandle(void* hInstance) override {
    mHInstance = static_cast<HINSTANCE>(hInstance);
  }
  void* GetWinModuleHandle() const override { return mHInstance; }

  ResourceLocation LocateResource(const char* name, const char* type) const override;

  IGraphicsHeadlessView* GetView() const { return mView.get(); }
  // Whether the view was registered for touch input when it opened.
  bool TouchRegistered() const { return mTouchRegistered; }

protected:
  void PlatformResize() override;

private:
  HWND ViewHandle() const { return reinterpret_cast<HWND>(mView.get()); }

  HINSTANCE mHInstance = nullptr;
  std::unique_ptr<IGraphicsHeadlessView> mView;
  bool mTouchRegistered = false;
};

} // namespace iplug::igraphics
