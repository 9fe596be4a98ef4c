#pragma once

#include <functional>
#include <memory>

#include "IPlugEditorDelegate.h"

namespace iplug {
namespace igraphics {

class IGraphics;

// The editor delegate of a plug-in with a drawing-context editor. The plug-in
// fills two slots: one that makes a new drawing context and one that lays out
// the controls of a fresh context. The delegate owns the current context while
// the editor is open, and remembers its size and scale across a close.
class IGEditorDelegate : public IEditorDelegate {
public:
  explicit IGEditorDelegate(int nParams);
  ~IGEditorDelegate() override;

  // Runs the make-graphics slot; nullptr when the slot is empty. The caller
  // owns the context it returns.
  IGraphics* CreateGraphics();

  // Runs the layout slot on `pGraphics` when the slot is set.
  void LayoutUI(IGraphics* pGraphics);

  // Opens the editor in `pParent`: makes a drawing context when there is none
  // (resized to the size and scale remembered at the last close, when all
  // three are non-zero) and opens its window. Returns the platform view, or
  // nullptr when no context could be made.
  void* OpenWindow(void* pParent);

  // Closes the editor: remembers the context's size and scale, closes its
  // window and destroys it. Returns at once while a close is under way.
  void CloseWindow();

  // The current drawing context; nullptr while the editor is closed.
  IGraphics* GetUI() const { return mGraphics.get(); }

  // What the last close remembered; all zero before the first close.
  int GetRememberedWidth() const { return mLastWidth; }
  int GetRememberedHeight() const { return mLastHeight; }
  float GetRememberedScale() const { return mLastScale; }
  bool IsClosing() const { return mClosing; }

  // Hands a parameter's value to the open context's controls bound to it.
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override;

  // The drawing context's view changed its pixel size: the host learns of it
  // through mHostResizeFunc, when the format layer has set one.
  virtual void EditorResizeFromUI(int viewWidth, int viewHeight, bool needsPlatformResize);

  // Who the editor's reports on stderr speak for ("NAME: cannot find picture
  // ..."); empty leaves the reports unprefixed.
  virtual const char* GetPluginName() const { return ""; }

  std::function<IGraphics*()> mMakeGraphicsFunc = nullptr;
  std::function<void(IGraphics* pGraphics)> mLayoutFunc = nullptr;
  // Set by the format layer while the host's window holds the editor.
  std::function<void(int viewWidth, int viewHeight)> mHostResizeFunc = nullptr;

private:
  std::unique_ptr<IGraphics> mGraphics;
  int mLastWidth = 0;
  int mLastHeight = 0;
  float mLastScale = 0.f;
  bool mClosing = false;
};

} // namespace igraphics
} // namespace iplug
