/*
 * Keeps a module-wide tally of living objects through the constructor and destructor, plus each
 * object's own reference count, which deletes the object at 0.
 */
#include "AAX_IACFUnknown.h"

namespace {
std::atomic<int32_t> gLiveObjects{0};
}

CACFUnknown::CACFUnknown() {
  gLiveObjects.fetch_add(1, std::memory_order_relaxed);
}

CACFUnknown::~CACFUnknown() {
  gLiveObjects.fetch_sub(1, std::memory_order_relaxed);
}

int32_t CACFUnknown::LiveObjectCount() {
  return gLiveObjects.load(std::memory_order_relaxed);
}

uint32_t CACFUnknown::InternalAddRef() {
  return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32_t CACFUnknown::InternalRelease() {
  // fetch_sub returns the old count, so a count of 1 yields 0 here.
  const uint32_t count = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count == 0) delete this;
  return count;
}
