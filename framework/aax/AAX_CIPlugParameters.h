#pragma once

#include "AAX_CEffectParameters.h"

namespace iplug {

// The framework's AAX effect-parameters layer between the SDK's base and the
// plug-in class.
class AAX_CIPlugParameters : public AAX_CEffectParameters {
public:
  AAX_CIPlugParameters() = default;
  ~AAX_CIPlugParameters() override = default;
};

} // namespace iplug
