/*
 * Connects the plug-in's editor to an AAX host view. CreateViewContents finds the plug-in, and
 * CreateViewContainer does nothing until it has. CreateViewContainer then opens the editor in the
 * host's parent view and routes later editor resizes to the container. DeleteViewContainer undoes
 * both, and GetViewSize reports a size.
 */
#include "AAX_CEffectGUI_IPLUG.h"

#include "IGraphics.h"
#include "IPlugAAX.h"

namespace iplug {

AAX_IEffectGUI* AAX_CEffectGUI_IPLUG::Create() {
  return new AAX_CEffectGUI_IPLUG;
}

void AAX_CEffectGUI_IPLUG::CreateViewContents() {
  // Every effect-parameters object of this module is a plug-in.
  mPlug = static_cast<IPlugAAX*>(GetEffectParameters());
}

void AAX_CEffectGUI_IPLUG::CreateViewContainer() {
  void* pParentView = GetViewContainerPtr();
  if (!pParentView || !mPlug || !mPlug->HasUI()) return;
  mPlug->OpenWindow(pParentView);
  // Later size changes of the editor go to the host through its container.
  AAX_IViewContainer* pContainer = GetViewContainer();
  mPlug->mHostResizeFunc = [pContainer](int viewWidth, int viewHeight) {
    // AAX_Point takes the vertical size first, so height comes before width here and in
    // GetViewSize.
    pContainer->SetViewSize(
        AAX_Point(static_cast<float>(viewHeight), static_cast<float>(viewWidth)));
  };
}

void AAX_CEffectGUI_IPLUG::DeleteViewContainer() {
  if (!mPlug) return;
  // Dropped before closing, since the lambda holds the pointer to the container that is being
  // withdrawn.
  mPlug->mHostResizeFunc = nullptr;
  mPlug->CloseWindow();
}

AAX_Result AAX_CEffectGUI_IPLUG::GetViewSize(AAX_Point* outViewSize) const {
  if (!outViewSize) return AAX_ERROR_NULL_OBJECT;
  if (mPlug && mPlug->GetUI()) {
    const igraphics::IGraphics* pGraphics = mPlug->GetUI();
    *outViewSize = AAX_Point(static_cast<float>(pGraphics->WindowHeight()),
                             static_cast<float>(pGraphics->WindowWidth()));
  } else if (mPlug) {
    *outViewSize = AAX_Point(static_cast<float>(mPlug->GetEditorHeight()),
                             static_cast<float>(mPlug->GetEditorWidth()));
  } else {
    *outViewSize = AAX_Point(0.f, 0.f);
  }
  return AAX_SUCCESS;
}

} // namespace iplug
