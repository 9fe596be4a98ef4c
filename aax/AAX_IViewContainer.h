#pragma once

#include "AAX.h"

// The host's window for an editor, handed to AAX_IEffectGUI::SetViewContainer.
// Implemented by the host. In this system GetPtr() returns a
// hostwindow::HostParentView* (aax/HostWindow.h) for both container types.
class AAX_IViewContainer {
public:
  virtual ~AAX_IViewContainer() = default;
  // An AAX_EViewContainer_Type.
  virtual int32_t GetType() const = 0;
  // The native parent view; null when there is none.
  virtual void* GetPtr() const = 0;
  // The editor asks the host for a new size.
  virtual AAX_Result SetViewSize(const AAX_Point& inSize) = 0;
};
