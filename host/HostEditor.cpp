/*
 * Hosts the plug-in's AAX editor. HostEditor initialises the GUI when it is constructed and
 * uninitialises and releases it when destroyed, while Open and Close give the GUI the view
 * container or take it away. HostParent stands behind that container: it keeps the child view the
 * editor attached, counts attachments and remembers the last size the child reported. RemoveView
 * and MoveToDisplay reach the view through it.
 */
#include "host/HostEditor.h"

#include <utility>

#include "AAX_Errors.h"
#include "host/HostError.h"

namespace murvhost {

void HostParent::AttachChild(HostChildView* child) {
  mChild = child;
  ++mAttachCount;
}

void HostParent::DetachChild(HostChildView* child) {
  // Only the current child is cleared; a detach from an older, already replaced child leaves the
  // new one in place.
  if (mChild == child) mChild = nullptr;
}

void HostParent::ChildResized(HostChildView*, int pixelWidth, int pixelHeight) {
  mResize = std::make_pair(pixelWidth, pixelHeight);
}

void HostParent::RemoveChild() {
  // exchange clears mChild before RemovedFromParent runs, so a DetachChild made from within that
  // call has nothing left to clear.
  if (HostChildView* child = std::exchange(mChild, nullptr)) child->RemovedFromParent();
}

AAX_Result HostViewContainer::SetViewSize(const AAX_Point& inSize) {
  // Written as negated comparisons so NaN sizes are refused as well as negative ones.
  if (!(inSize.horz >= 0.0f) || !(inSize.vert >= 0.0f)) return AAX_ERROR_INVALID_ARGUMENT;
  mRequested = inSize;
  return AAX_SUCCESS;
}

HostEditor::HostEditor(AAX_IEffectGUI* gui, AAX_IController* controller,
                       AAX_IEffectParameters* effect, AAX_EViewContainer_Type containerType)
    : mGui(gui), mContainer(containerType, &mParent) {
  if (!mGui) throw HostError("the plug-in made no editor");
  if (const AAX_Result result = mGui->Initialize(controller, effect)) {
    // Released here because the destructor does not run when the constructor throws.
    mGui->Release();
    throw HostError("the editor failed to initialise: " + AAX_ResultText(result));
  }
}

HostEditor::~HostEditor() {
  mGui->Uninitialize();
  mGui->Release();
}

void HostEditor::Open() {
  // Open and Close return at once when already in that state, so the container is handed over or
  // taken away only once.
  if (mOpen) return;
  mGui->SetViewContainer(&mContainer);
  mOpen = true;
}

void HostEditor::Close() {
  if (!mOpen) return;
  mGui->SetViewContainer(nullptr);
  mOpen = false;
}

void HostEditor::RemoveView() {
  mParent.RemoveChild();
}

void HostEditor::MoveToDisplay(float backingScale) {
  if (HostChildView* child = mParent.Child()) child->DisplayDensityChanged(backingScale);
}

AAX_Point HostEditor::ViewSize() const {
  AAX_Point size;
  mGui->GetViewSize(&size);
  return size;
}

} // namespace murvhost
