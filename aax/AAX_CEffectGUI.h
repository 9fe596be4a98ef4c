#pragma once

#include "AAX.h"
#include "AAX_Errors.h"
#include "AAX_IACFUnknown.h"
#include "AAX_IController.h"
#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IViewContainer.h"

// Base class of a plug-in's editor. Opening and closing come down to two
// virtual operations: CreateViewContainer when the host hands a container,
// DeleteViewContainer when it withdraws it.
class AAX_CEffectGUI : public AAX_IEffectGUI, public CACFUnknown {
public:
  AAX_CEffectGUI();
  ~AAX_CEffectGUI() override;

  uint32_t AddRef() override { return InternalAddRef(); }
  uint32_t Release() override { return InternalRelease(); }

  // Stores both pointers, then runs CreateViewContents.
  AAX_Result Initialize(AAX_IController* inController,
                        AAX_IEffectParameters* inEffectParameters) override;
  // Withdraws a container that is still set (as SetViewContainer(nullptr)),
  // then forgets controller and effect.
  AAX_Result Uninitialize() override;
  // A container: a container already set is withdrawn first (DeleteViewContainer),
  // then the new one is stored and CreateViewContainer runs.
  // Null: DeleteViewContainer runs and the container is forgotten.
  AAX_Result SetViewContainer(AAX_IViewContainer* inViewContainer) override;
  // Default: 0 by 0.
  AAX_Result GetViewSize(AAX_Point* outViewSize) const override;
  AAX_Result ParameterUpdated(AAX_CParamID) override { return AAX_SUCCESS; }
  AAX_Result TimerWakeup() override { return AAX_SUCCESS; }

  AAX_IEffectParameters* GetEffectParameters() const { return mEffectParameters; }
  AAX_IController* GetController() const { return mController; }
  // The container while one is set, else null.
  AAX_IViewContainer* GetViewContainer() const { return mViewContainer; }
  // The container's type, AAX_eViewContainer_Type_NULL without one.
  int32_t GetViewContainerType() const;
  // The container's native parent view, null without one.
  void* GetViewContainerPtr() const;

protected:
  // Runs at the end of Initialize.
  virtual void CreateViewContents() {}
  // Open the editor in GetViewContainer().
  virtual void CreateViewContainer() = 0;
  // Close it; also called when no editor is open.
  virtual void DeleteViewContainer() = 0;

private:
  AAX_IController* mController = nullptr;
  AAX_IEffectParameters* mEffectParameters = nullptr;
  AAX_IViewContainer* mViewContainer = nullptr;
};
