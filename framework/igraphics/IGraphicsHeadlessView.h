#pragma once

#include <functional>
#include <utility>

#include "HostWindow.h"
#include "IGraphicsCairo.h"

namespace iplug::igraphics {

// The platform view of both flavours: a child of the host's headless parent
// view. It draws the drawing context into its Cairo surface on request, turns
// pointer events from pixels into layout units (divided by the draw scale),
// passes the host's clock and display density on to the drawing context, and
// lets the platform answer its removal from the parent.
class IGraphicsHeadlessView final : public hostwindow::HostChildView {
public:
  // `pParent` may be null: the view then lives unattached.
  IGraphicsHeadlessView(IGraphicsCairo& graphics, hostwindow::HostParentView* pParent);
  ~IGraphicsHeadlessView() override;

  IGraphicsHeadlessView(const IGraphicsHeadlessView&) = delete;
  IGraphicsHeadlessView& operator=(const IGraphicsHeadlessView&) = delete;

  void AttachToParent();
  void DetachFromParent();
  bool IsAttached() const { return mAttached; }
  hostwindow::HostParentView* GetParent() const { return mParent; }
  // Tells the parent the view's new pixel size.
  void NotifyResized();
  // What the platform does when the host takes the view out of its parent
  // (nothing unless set). It may destroy the view.
  void SetRemovedFromParentFunc(std::function<void()> func) {
    mRemovedFromParentFunc = std::move(func);
  }

  int PixelWidth() const override;
  int PixelHeight() const override;
  void ReadFrame(uint8_t* rgba, int stride) override;
  void AdvanceClock(double ms) override;
  void MouseDown(float x, float y, uint32_t modifiers) override;
  void MouseDrag(float x, float y, uint32_t modifiers) override;
  void MouseUp(float x, float y, uint32_t modifiers) override;
  void MouseDoubleClick(float x, float y, uint32_t modifiers) override;
  void MouseOver(float x, float y, uint32_t modifiers) override;
  void MouseWheel(float x, float y, float steps, uint32_t modifiers) override;
  // No longer attached; then the platform's answer runs.
  void RemovedFromParent() override;
  // The drawing context takes the new screen scale (and reloads its pictures).
  void DisplayDensityChanged(float backingScale) override;

private:
  IMouseMod ToMouseMod(uint32_t modifiers, bool leftButton) const;
  float ToLayout(float pixels) const { return pixels / mGraphics.GetDrawScale(); }

  IGraphicsCairo& mGraphics;
  hostwindow::HostParentView* mParent;
  bool mAttached = false;
  bool mButtonDown = false;
  float mLastX = 0.f; // layout units
  float mLastY = 0.f;
  std::function<void()> mRemovedFromParentFunc;
};

} // namespace iplug::igraphics
