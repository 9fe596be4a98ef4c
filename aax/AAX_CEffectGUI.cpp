/*
 * Drives the editor's lifecycle through the subclass hooks. Initialize stores the controller and
 * effect, then builds contents. SetViewContainer opens the editor in each new container after
 * closing any old one. Uninitialize closes a container still set before dropping both pointers.
 */
#include "AAX_CEffectGUI.h"

AAX_CEffectGUI::AAX_CEffectGUI() = default;

AAX_CEffectGUI::~AAX_CEffectGUI() = default;

AAX_Result AAX_CEffectGUI::Initialize(AAX_IController* inController,
                                      AAX_IEffectParameters* inEffectParameters) {
  // A null effect is refused before anything is stored, so CreateViewContents does not run; a null
  // controller is accepted.
  if (!inEffectParameters) return AAX_ERROR_NULL_OBJECT;
  mController = inController;
  mEffectParameters = inEffectParameters;
  CreateViewContents();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize() {
  if (mViewContainer) SetViewContainer(nullptr);
  mEffectParameters = nullptr;
  mController = nullptr;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IViewContainer* inViewContainer) {
  // When a new container replaces a set one, DeleteViewContainer runs before mViewContainer
  // changes, so the hook still sees the old container through GetViewContainer.
  if (mViewContainer && inViewContainer) {
    // A new container while one is set: close in the old one first.
    DeleteViewContainer();
    mViewContainer = nullptr;
  }
  if (!inViewContainer) {
    DeleteViewContainer();
    mViewContainer = nullptr;
    return AAX_SUCCESS;
  }
  mViewContainer = inViewContainer;
  CreateViewContainer();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetViewSize(AAX_Point* outViewSize) const {
  if (!outViewSize) return AAX_ERROR_NULL_OBJECT;
  *outViewSize = AAX_Point(0.0f, 0.0f);
  return AAX_SUCCESS;
}

int32_t AAX_CEffectGUI::GetViewContainerType() const {
  return mViewContainer ? mViewContainer->GetType() : AAX_eViewContainer_Type_NULL;
}

void* AAX_CEffectGUI::GetViewContainerPtr() const {
  return mViewContainer ? mViewContainer->GetPtr() : nullptr;
}
