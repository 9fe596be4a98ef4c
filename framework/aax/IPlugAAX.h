#pragma once

#include "AAX_CIPlugParameters.h"
#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"
#include "IPlugStructs.h"

namespace iplug {

// The plug-in as an AAX effect: the format-independent plug-in, its audio
// processor, and the AAX effect-parameters object through which the host
// reaches it.
class IPlugAAX : public IPlugAPIBase, public IPlugProcessor, public AAX_CIPlugParameters {
public:
  IPlugAAX(const InstanceInfo& info, const Config& config);
  ~IPlugAAX() override;
};

// Defined by the plug-in: makes one new plug-in object.
IPlugAAX* MakePlug(const InstanceInfo& info);

} // namespace iplug
