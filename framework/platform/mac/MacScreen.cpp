/*
 * Holds the main screen's backing scale factor for the whole process, starting at 1; readers and
 * the setter share one atomic value.
 */
#include "MacScreen.h"

#include <atomic>
#include <cmath>

namespace iplug::igraphics {

namespace {
std::atomic<float> gBackingScaleFactor{1.f};
}

float MacMainScreenBackingScaleFactor() {
  return gBackingScaleFactor.load();
}

void SetMacMainScreenBackingScaleFactor(float scale) {
  if (std::isfinite(scale) && scale > 0.f) gBackingScaleFactor.store(scale);
}

} // namespace iplug::igraphics
