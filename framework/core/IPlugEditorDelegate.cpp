/*
 * Builds the parameter list and routes change notices: the three-argument change hook drops the
 * source and offset and calls the one-argument hook, a reset fires both the plug-in and the editor
 * hook for each index, and a state restore pushes each normalised value to the editor.
 */
#include "IPlugEditorDelegate.h"

namespace iplug {

IEditorDelegate::IEditorDelegate(int nParams) {
  // A negative count gives an empty list rather than an oversized reserve.
  if (nParams < 0) nParams = 0;
  mParams.reserve(static_cast<size_t>(nParams));
  for (int i = 0; i < nParams; ++i)
    mParams.push_back(std::make_unique<IParam>());
}

IEditorDelegate::~IEditorDelegate() = default;

IParam* IEditorDelegate::GetParam(int paramIdx) {
  if (paramIdx < 0 || paramIdx >= NParams()) return nullptr;
  return mParams[static_cast<size_t>(paramIdx)].get();
}

const IParam* IEditorDelegate::GetParam(int paramIdx) const {
  if (paramIdx < 0 || paramIdx >= NParams()) return nullptr;
  return mParams[static_cast<size_t>(paramIdx)].get();
}

void IEditorDelegate::OnParamChange(int paramIdx, EParamSource source, int sampleOffset) {
  (void)source;
  (void)sampleOffset;
  OnParamChange(paramIdx);
}

void IEditorDelegate::OnParamReset(EParamSource source) {
  for (int i = 0; i < NParams(); ++i) {
    OnParamChange(i, source, -1);
    OnParamChangeUI(i, source);
  }
}

void IEditorDelegate::OnRestoreState() {
  for (int i = 0; i < NParams(); ++i)
    SendParameterValueFromDelegate(i, mParams[static_cast<size_t>(i)]->GetNormalized(), true);
}

} // namespace iplug
