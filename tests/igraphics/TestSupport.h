#pragma once

// Small fixtures shared by the editor tests: a delegate with a few
// parameters, a control that records what reaches it, a parent view that
// records attachment, a temporary folder and a PNG writer.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "HostWindow.h"
#include "IControl.h"
#include "IGEditorDelegate.h"
#include "IGraphics.h"
#include "IGraphicsCairo.h"
#include "IGraphicsHeadlessView.h"

namespace murvtest {

using namespace iplug::igraphics;

// Three parameters: 0 .. 10 (step 0.1), 0 .. 100 % (step 1), 0/1 integer.
class TestDelegate : public IGEditorDelegate {
public:
  TestDelegate();

  const char* GetPluginName() const override { return "Probe"; }
  void OnUIOpen() override { ++uiOpens; }
  void OnUIClose() override {
    ++uiCloses;
    if (closeAgainFromOnUIClose) CloseWindow();
  }
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override {
    fromUI.push_back({paramIdx, normalizedValue});
    GetParam(paramIdx)->SetNormalized(normalizedValue);
  }

  int uiOpens = 0;
  int uiCloses = 0;
  bool closeAgainFromOnUIClose = false;
  std::vector<std::pair<int, double>> fromUI;
};

// Fills its rectangle; records pointer events (layout units) and actions.
class TestControl : public IControl {
public:
  explicit TestControl(const IRECT& bounds, int paramIdx = kNoParameter, IColor color = COLOR_RED)
      : IControl(bounds, paramIdx), mColor(color) {}

  void Draw(IGraphics& g) override { g.FillRect(mColor, mRECT); }
  void OnMouseDown(float x, float y, const IMouseMod& mod) override {
    events.push_back({"down", x, y, 0.f, 0.f, mod});
  }
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override {
    events.push_back({"drag", x, y, dX, dY, mod});
  }
  void OnMouseUp(float x, float y, const IMouseMod& mod) override {
    events.push_back({"up", x, y, 0.f, 0.f, mod});
  }
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) override {
    events.push_back({"wheel", x, y, d, 0.f, mod});
  }

  struct Event {
    std::string kind;
    float x, y, dX, dY;
    IMouseMod mod;
  };
  std::vector<Event> events;
  IColor mColor;
};

class RecordingParent : public hostwindow::HostParentView {
public:
  void AttachChild(hostwindow::HostChildView* child) override {
    attached = child;
    ++attaches;
  }
  void DetachChild(hostwindow::HostChildView* child) override {
    if (child == attached) attached = nullptr;
    ++detaches;
  }
  void ChildResized(hostwindow::HostChildView*, int w, int h) override {
    resized.push_back({w, h});
  }

  hostwindow::HostChildView* attached = nullptr;
  int attaches = 0;
  int detaches = 0;
  std::vector<std::pair<int, int>> resized;
};

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return mPath; }
  // Writes `bytes` to the relative path, creating folders on the way.
  std::filesystem::path Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;

private:
  std::filesystem::path mPath;
};

// A PNG (RGBA, 8 bits) of the given size whose pixel (x, y) is
// (x, y, x + y, 255) truncated to 8 bits.
std::vector<uint8_t> MakePNG(int w, int h);

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

// A drawing context whose resources are the files of one folder; it records
// every name it is asked to locate.
class FolderGraphics : public IGraphicsCairo {
public:
  FolderGraphics(IGEditorDelegate& dlg, std::filesystem::path folder, int w = 240, int h = 657,
                 float scale = 1.f)
      : IGraphicsCairo(dlg, w, h, 60, scale), mFolder(std::move(folder)) {}
  ~FolderGraphics() override { CloseWindow(); }

  void* OpenWindow(void* pParent) override;
  void CloseWindow() override;
  bool WindowIsOpen() const override { return mView != nullptr; }
  bool PlatformSupportsMultiTouch() const override { return false; }
  ResourceLocation LocateResource(const char* name, const char* type) const override;

  IGraphicsHeadlessView* GetView() const { return mView.get(); }

  // Guarded by `logMutex`: loads may come from several threads.
  mutable std::mutex logMutex;
  mutable std::vector<std::string> located;
  mutable std::vector<std::string> types;

protected:
  void PlatformResize() override {
    if (mView) mView->NotifyResized();
  }

private:
  std::filesystem::path mFolder;
  std::unique_ptr<IGraphicsHeadlessView> mView;
};

// Straight RGBA frame of an open view.
std::vector<uint8_t> ReadFrame(hostwindow::HostChildView& view);

} // namespace murvtest
