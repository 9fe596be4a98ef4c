#include "IPlugAAX.h"

namespace iplug {

IPlugAAX::IPlugAAX(const InstanceInfo& info, const Config& config)
    : IPlugAPIBase(config), IPlugProcessor(config), AAX_CIPlugParameters() {
  (void)info; // the AAX format hands nothing at creation
}

IPlugAAX::~IPlugAAX() = default;

} // namespace iplug
