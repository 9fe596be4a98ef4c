#include "IPlugAPIBase.h"

#include <cmath>
#include <cstring>

namespace iplug {

IPlugAPIBase::IPlugAPIBase(const Config& config) : IPluginBase(config) {}

IPlugAPIBase::~IPlugAPIBase() = default;

void IPlugAPIBase::SetParameterValue(int paramIdx, double normalizedValue) {
  IParam* pParam = GetParam(paramIdx);
  if (!pParam) return;
  pParam->SetNormalized(normalizedValue);
  InformHostOfParamChange(paramIdx, normalizedValue);
  OnParamChange(paramIdx, kUI);
}

bool IPlugAPIBase::CompareState(const uint8_t* pData, int startPos) const {
  bool isEqual = true;
  // Every parameter is looked at; there is no early stop.
  for (int i = 0; i < NParams(); ++i) {
    double stored;
    std::memcpy(&stored, pData + startPos + 8 * i, sizeof stored);
    const float difference = static_cast<float>(GetParam(i)->Value()) - static_cast<float>(stored);
    const double magnitude = std::fabs(static_cast<double>(difference));
    // Written so that a difference that is not a number fails the test.
    if (!(magnitude < 0.00001)) isEqual = false;
  }
  return isEqual;
}

} // namespace iplug
