#pragma once

#include <functional>

#include "IPlugEditorDelegate.h"

namespace iplug {
namespace igraphics {

class IGraphics;

// The editor delegate of a plug-in with a drawing-context editor. The plug-in
// fills two slots: one that makes a new drawing context and one that lays out
// the controls of a fresh context.
class IGEditorDelegate : public IEditorDelegate {
public:
  explicit IGEditorDelegate(int nParams);
  ~IGEditorDelegate() override;

  // Runs the make-graphics slot; nullptr when the slot is empty. The caller
  // owns the context it returns.
  IGraphics* CreateGraphics();

  // Runs the layout slot on `pGraphics` when the slot is set.
  void LayoutUI(IGraphics* pGraphics);

  std::function<IGraphics*()> mMakeGraphicsFunc = nullptr;
  std::function<void(IGraphics* pGraphics)> mLayoutFunc = nullptr;
};

} // namespace igraphics
} // namespace iplug
