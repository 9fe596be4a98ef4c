#pragma once

#include <optional>
#include <utility>

#include "AAX_IEffectGUI.h"
#include "AAX_IViewContainer.h"
#include "aax/HostWindow.h"

namespace murvhost {

using hostwindow::HostChildView;
using hostwindow::HostParentView;

// The host's window for an editor: keeps the child view the editor attaches
// and the sizes it asks for.
class HostParent : public HostParentView {
public:
  void AttachChild(HostChildView* child) override;
  void DetachChild(HostChildView* child) override;
  void ChildResized(HostChildView* child, int pixelWidth, int pixelHeight) override;
  // Takes the attached child out of this view and tells it so; the child may
  // be gone when this returns.
  void RemoveChild();

  HostChildView* Child() const { return mChild; }
  // The last size a child asked for, in pixels.
  std::optional<std::pair<int, int>> ResizeRequest() const { return mResize; }
  int AttachCount() const { return mAttachCount; }

private:
  HostChildView* mChild = nullptr;
  std::optional<std::pair<int, int>> mResize;
  int mAttachCount = 0;
};

// The view container handed to the editor; GetPtr gives the HostParent.
class HostViewContainer : public AAX_IViewContainer {
public:
  HostViewContainer(AAX_EViewContainer_Type type, HostParent* parent)
      : mType(type), mParent(parent) {}
  int32_t GetType() const override { return mType; }
  void* GetPtr() const override { return static_cast<HostParentView*>(mParent); }
  AAX_Result SetViewSize(const AAX_Point& inSize) override;
  std::optional<AAX_Point> RequestedSize() const { return mRequested; }

private:
  AAX_EViewContainer_Type mType;
  HostParent* mParent;
  std::optional<AAX_Point> mRequested;
};

// One instance's editor, made through creator id 1 and initialised with the
// instance's effect parameters. Open hands it the view container, Close
// withdraws it; the editor object lives until the HostEditor goes, which
// uninitialises and releases it (withdrawing a container still set).
class HostEditor {
public:
  // Takes over the creator's reference to gui. Throws HostError when the
  // editor refuses to initialise.
  HostEditor(AAX_IEffectGUI* gui, AAX_IController* controller, AAX_IEffectParameters* effect,
             AAX_EViewContainer_Type containerType);
  ~HostEditor();
  HostEditor(const HostEditor&) = delete;
  HostEditor& operator=(const HostEditor&) = delete;

  void Open();
  void Close();
  bool IsOpen() const { return mOpen; }

  // What a window system tells the editor's view: the host took it out of its
  // window (the container stays set), or the window moved to a display of
  // another density (`backingScale` device pixels per point).
  void RemoveView();
  void MoveToDisplay(float backingScale);

  // The child view the editor attached; null while none is attached.
  HostChildView* Child() const { return mParent.Child(); }
  const HostParent& Parent() const { return mParent; }
  const HostViewContainer& Container() const { return mContainer; }
  // The editor's answer to GetViewSize.
  AAX_Point ViewSize() const;
  AAX_IEffectGUI& Gui() { return *mGui; }

private:
  AAX_IEffectGUI* mGui;
  HostParent mParent;
  HostViewContainer mContainer;
  bool mOpen = false;
};

} // namespace murvhost
