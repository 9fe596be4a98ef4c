#include "IPlugAAX.h"

namespace iplug {

AAX_IEffectParameters* IPlugAAX::Create() {
  // No exception may cross into the host: a construction that fails (out of
  // memory) answers null, which the host takes as "no instance".
  try {
    IPlugAAX* plug = MakePlug(InstanceInfo{});
    if (!plug) return nullptr;
    return static_cast<AAX_CEffectParameters*>(plug);
  } catch (...) {
    return nullptr;
  }
}

} // namespace iplug
