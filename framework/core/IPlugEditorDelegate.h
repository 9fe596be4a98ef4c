#pragma once

#include <memory>
#include <vector>

#include "IPlugConstants.h"
#include "IPlugParameter.h"

namespace iplug {

// What the plug-in and its editor share: the parameter list, the change
// hooks and the editor's size. The plug-in side overrides the hooks that
// report to the host; the editor side overrides SendParameterValueFromDelegate.
class IEditorDelegate {
public:
  // Creates `nParams` undefined parameter objects, in index order.
  explicit IEditorDelegate(int nParams);
  virtual ~IEditorDelegate();

  IEditorDelegate(const IEditorDelegate&) = delete;
  IEditorDelegate& operator=(const IEditorDelegate&) = delete;

  // nullptr for an index outside the list.
  IParam* GetParam(int paramIdx);
  const IParam* GetParam(int paramIdx) const;
  int NParams() const { return static_cast<int>(mParams.size()); }

  // Every change of a parameter's value reaches the plug-in through this
  // hook, after the value is stored. It forwards the index to
  // OnParamChange(int).
  virtual void OnParamChange(int paramIdx, EParamSource source, int sampleOffset = -1);
  // The plug-in's reaction to a stored parameter value; nothing by default.
  virtual void OnParamChange(int paramIdx) { (void)paramIdx; }
  // The editor-side reaction; nothing by default.
  virtual void OnParamChangeUI(int paramIdx, EParamSource source) {
    (void)paramIdx;
    (void)source;
  }
  // After many values changed at once: both hooks for every index, in order.
  virtual void OnParamReset(EParamSource source);
  // After a state restore: hands every normalised value to the editor.
  virtual void OnRestoreState();

  virtual void OnUIOpen() {}
  virtual void OnUIClose() {}

  // Delegate -> editor: a parameter value for the controls bound to it.
  virtual void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) {
    (void)paramIdx;
    (void)value;
    (void)normalized;
  }

  // Editor -> delegate: a user gesture on a parameter (begin, values, end).
  virtual void BeginInformHostOfParamChangeFromUI(int paramIdx) { (void)paramIdx; }
  virtual void SendParameterValueFromUI(int paramIdx, double normalizedValue) {
    (void)paramIdx;
    (void)normalizedValue;
  }
  virtual void EndInformHostOfParamChangeFromUI(int paramIdx) { (void)paramIdx; }

  // The editor size the plug-in reports to the host, and its limits.
  int GetEditorWidth() const { return mEditorWidth; }
  int GetEditorHeight() const { return mEditorHeight; }
  void SetEditorSize(int width, int height) {
    mEditorWidth = width;
    mEditorHeight = height;
  }
  void SetSizeConstraints(int minWidth, int maxWidth, int minHeight, int maxHeight) {
    mMinWidth = minWidth;
    mMaxWidth = maxWidth;
    mMinHeight = minHeight;
    mMaxHeight = maxHeight;
  }
  int GetMinWidth() const { return mMinWidth; }
  int GetMaxWidth() const { return mMaxWidth; }
  int GetMinHeight() const { return mMinHeight; }
  int GetMaxHeight() const { return mMaxHeight; }

private:
  std::vector<std::unique_ptr<IParam>> mParams;
  int mEditorWidth = 0;
  int mEditorHeight = 0;
  int mMinWidth = 0;
  int mMaxWidth = 0;
  int mMinHeight = 0;
  int mMaxHeight = 0;
};

} // namespace iplug
