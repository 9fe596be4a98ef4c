#pragma once

#include <cstdint>

// The headless stand-in of a native window system. A real host hands the
// editor an operating-system view to live in; here the host hands a
// HostParentView, and the editor's platform layer attaches one HostChildView
// to it. The host drives everything a window system would: pointer and wheel
// input, the passage of time, the view's removal from its parent, a change of
// display density, and reading back what was drawn.
//
// Coordinates of input events are in the child's pixels (layout units times
// the child's draw scale), origin top-left, as a window system reports them.

namespace hostwindow {

enum HostModifiers : uint32_t {
  kModNone = 0,
  kModShift = 1u << 0,
  kModControl = 1u << 1,
  kModAlt = 1u << 2,
};

class HostChildView {
public:
  virtual ~HostChildView() = default;

  // Size of the drawn frame in pixels (layout size times draw scale).
  virtual int PixelWidth() const = 0;
  virtual int PixelHeight() const = 0;

  // Draws the current frame and copies it as 8-bit RGBA, rows top to bottom,
  // `stride` bytes apart, into `rgba` (at least stride * PixelHeight() bytes).
  virtual void ReadFrame(uint8_t* rgba, int stride) = 0;

  // Advances the editor's clock by `ms` milliseconds, running whatever timers
  // fall due (animations, redraw ticks).
  virtual void AdvanceClock(double ms) = 0;

  virtual void MouseDown(float x, float y, uint32_t modifiers) = 0;
  virtual void MouseDrag(float x, float y, uint32_t modifiers) = 0;
  virtual void MouseUp(float x, float y, uint32_t modifiers) = 0;
  virtual void MouseDoubleClick(float x, float y, uint32_t modifiers) = 0;
  virtual void MouseOver(float x, float y, uint32_t modifiers) = 0;
  virtual void MouseWheel(float x, float y, float steps, uint32_t modifiers) = 0;

  // The host took the view out of its parent view: the parent holds it no
  // longer. The editor may close in answer, which destroys the view, so the
  // host touches the view no more after this call.
  virtual void RemovedFromParent() = 0;
  // The view now shows on a display of another density: `backingScale` device
  // pixels per point, 1 on an ordinary display and 2 on a double-density one.
  virtual void DisplayDensityChanged(float backingScale) = 0;
};

class HostParentView {
public:
  virtual ~HostParentView() = default;

  virtual void AttachChild(HostChildView* child) = 0;
  virtual void DetachChild(HostChildView* child) = 0;
  // The editor asks for a new size in pixels (after a resize or rescale).
  virtual void ChildResized(HostChildView* child, int pixelWidth, int pixelHeight) = 0;
};

} // namespace hostwindow
