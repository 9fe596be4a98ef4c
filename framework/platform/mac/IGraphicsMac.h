#pragma once

#include <memory>
#include <string>

#include "IGraphicsCairo.h"
#include "IGraphicsHeadlessView.h"

namespace iplug::igraphics {

// The mac flavour's drawing context: a headless view in the host's parent
// view that closes the editor when the host removes it from there, resources
// looked up by bundle identifier and shared sub-path, and no multi-touch.
class IGraphicsMac final : public IGraphicsCairo {
public:
  IGraphicsMac(IGEditorDelegate& dlg, int w, int h, int fps, float scale);
  ~IGraphicsMac() override;

  // `pParent` is a hostwindow::HostParentView* (or null: the view stays unattached).
  void* OpenWindow(void* pParent) override;
  void CloseWindow() override;
  bool WindowIsOpen() const override { return mView != nullptr; }
  bool PlatformSupportsMultiTouch() const override { return false; }

  void SetBundleID(const char* bundleID) override { mBundleID = bundleID ? bundleID : ""; }
  const char* GetBundleID() const override { return mBundleID.c_str(); }
  void SetSharedResourcesSubPath(const char* subPath) override {
    mSharedResourcesSubPath = subPath ? subPath : "";
  }
  const char* GetSharedResourcesSubPath() const override { return mSharedResourcesSubPath.c_str(); }

  ResourceLocation LocateResource(const char* name, const char* type) const override;

  IGraphicsHeadlessView* GetView() const { return mView.get(); }

protected:
  void PlatformResize() override;

private:
  std::string mBundleID;
  std::string mSharedResourcesSubPath;
  std::unique_ptr<IGraphicsHeadlessView> mView;
};

} // namespace iplug::igraphics
