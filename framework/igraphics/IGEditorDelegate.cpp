#include "IGEditorDelegate.h"

namespace iplug {
namespace igraphics {

IGEditorDelegate::IGEditorDelegate(int nParams) : IEditorDelegate(nParams) {}

IGEditorDelegate::~IGEditorDelegate() = default;

IGraphics* IGEditorDelegate::CreateGraphics() {
  if (!mMakeGraphicsFunc) return nullptr;
  return mMakeGraphicsFunc();
}

void IGEditorDelegate::LayoutUI(IGraphics* pGraphics) {
  if (mLayoutFunc) mLayoutFunc(pGraphics);
}

} // namespace igraphics
} // namespace iplug
