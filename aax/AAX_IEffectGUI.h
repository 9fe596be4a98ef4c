#pragma once

#include "AAX.h"
#include "AAX_IACFUnknown.h"

class AAX_IController;
class AAX_IEffectParameters;
class AAX_IViewContainer;

// The host's view of one instance's editor: made by the creation function with
// creator id 1 (AAX_eProcPtrID_Create_EffectGUI), initialised with the
// instance's effect parameters, given a view container to open, and released.
class AAX_IEffectGUI : public IACFUnknown {
public:
  // Both pointers stay valid until Uninitialize; a null effect:
  // AAX_ERROR_NULL_OBJECT.
  virtual AAX_Result Initialize(AAX_IController* inController,
                                AAX_IEffectParameters* inEffectParameters) = 0;
  // Withdraws a view container that is still set.
  virtual AAX_Result Uninitialize() = 0;
  // A container opens the editor in it; null closes it.
  virtual AAX_Result SetViewContainer(AAX_IViewContainer* inViewContainer) = 0;
  virtual AAX_Result GetViewSize(AAX_Point* outViewSize) const = 0;
  // The host tells the editor that a parameter changed.
  virtual AAX_Result ParameterUpdated(AAX_CParamID inParameterID) = 0;
  // Called by the host from time to time on its user-interface thread.
  virtual AAX_Result TimerWakeup() = 0;
};

// The creation function registered under AAX_eProcPtrID_Create_EffectGUI.
typedef AAX_IEffectGUI* (*AAX_CEffectGUICreateProc)();
