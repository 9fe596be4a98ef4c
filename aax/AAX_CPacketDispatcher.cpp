/*
 * Keeps one mark per identifier in a list searched linearly under a mutex; marks are added on the
 * first SetDirty and never removed, and Dispatch counts and clears them in one locked pass.
 */
#include "AAX_CPacketDispatcher.h"

#include "AAX_Errors.h"

AAX_Result AAX_CPacketDispatcher::SetDirty(AAX_CParamID inIdentifier, bool inDirty) {
  if (!inIdentifier) return AAX_ERROR_INVALID_PARAMETER_ID;
  std::lock_guard<std::mutex> lock(mMutex);
  for (Mark& mark : mMarks) {
    if (mark.identifier == inIdentifier) {
      mark.dirty = inDirty;
      return AAX_SUCCESS;
    }
  }
  // An unknown identifier gets a mark even when inDirty is false, so the list grows with each
  // distinct identifier.
  mMarks.push_back(Mark{inIdentifier, inDirty});
  return AAX_SUCCESS;
}

bool AAX_CPacketDispatcher::IsDirty(AAX_CParamID inIdentifier) const {
  if (!inIdentifier) return false;
  std::lock_guard<std::mutex> lock(mMutex);
  for (const Mark& mark : mMarks) {
    if (mark.identifier == inIdentifier) return mark.dirty;
  }
  return false;
}

int32_t AAX_CPacketDispatcher::NumDirty() const {
  std::lock_guard<std::mutex> lock(mMutex);
  int32_t count = 0;
  for (const Mark& mark : mMarks)
    count += mark.dirty ? 1 : 0;
  return count;
}

int32_t AAX_CPacketDispatcher::Dispatch() {
  std::lock_guard<std::mutex> lock(mMutex);
  int32_t count = 0;
  for (Mark& mark : mMarks) {
    count += mark.dirty ? 1 : 0;
    mark.dirty = false;
  }
  return count;
}
