#pragma once

#include <cstdint>

#include "IPlugPluginBase.h"

namespace iplug {

// The plug-in as a plug-in format sees it: value changes that come from the
// editor are stored, reported to the host and handed to the plug-in.
class IPlugAPIBase : public IPluginBase {
public:
  explicit IPlugAPIBase(const Config& config);
  ~IPlugAPIBase() override;

  // Sets parameter `paramIdx` from a normalised value (through its shape,
  // step and clamp), reports the normalised value to the host, then calls
  // OnParamChange(paramIdx, kUI). An index outside the list is ignored.
  void SetParameterValue(int paramIdx, double normalizedValue);

  // Hooks to the host; the format layer fills them in.
  virtual void InformHostOfParamChange(int paramIdx, double normalizedValue) {
    (void)paramIdx;
    (void)normalizedValue;
  }
  virtual void BeginInformHostOfParamChange(int paramIdx) { (void)paramIdx; }
  virtual void EndInformHostOfParamChange(int paramIdx) { (void)paramIdx; }

  void BeginInformHostOfParamChangeFromUI(int paramIdx) override {
    BeginInformHostOfParamChange(paramIdx);
  }
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override {
    SetParameterValue(paramIdx, normalizedValue);
  }
  void EndInformHostOfParamChangeFromUI(int paramIdx) override {
    EndInformHostOfParamChange(paramIdx);
  }

  // Whether stored values equal the current ones: every parameter's value and
  // the 8-byte double at startPos + 8 * index, both taken as 32-bit floats,
  // differ by less than 0.00001. A difference that is not a number does not
  // match. The caller makes sure that NParams() values lie at `pData +
  // startPos`.
  bool CompareState(const uint8_t* pData, int startPos) const;
};

} // namespace iplug
