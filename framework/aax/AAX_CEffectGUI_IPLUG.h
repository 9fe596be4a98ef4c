#pragma once

#include "AAX_CEffectGUI.h"

namespace iplug {

class IPlugAAX;

// The plug-in's AAX editor component: opens the plug-in's editor in the host's
// view container and closes it when the container is withdrawn. Giving and
// withdrawing the container goes through the SDK base (SetViewContainer).
class AAX_CEffectGUI_IPLUG : public AAX_CEffectGUI {
public:
  // The creation function the host calls for the editor (creator id 1).
  static AAX_IEffectGUI* Create();

  // The open editor's size in pixels, else the configured editor size.
  AAX_Result GetViewSize(AAX_Point* outViewSize) const override;

protected:
  // Finds the plug-in behind the effect parameters it was initialised with.
  void CreateViewContents() override;
  // Opens the editor only when the container yields the host's parent view
  // and the plug-in has an editor.
  void CreateViewContainer() override;
  void DeleteViewContainer() override;

private:
  IPlugAAX* mPlug = nullptr;
};

} // namespace iplug
