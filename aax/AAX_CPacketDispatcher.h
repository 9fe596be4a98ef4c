#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "AAX.h"

// Change marks of an instance's parameters: every host update marks its
// identifier, and Dispatch() clears the marks once the changes have been
// handed on. Not used on the audio thread.
class AAX_CPacketDispatcher {
public:
  AAX_Result SetDirty(AAX_CParamID inIdentifier, bool inDirty = true);
  bool IsDirty(AAX_CParamID inIdentifier) const;
  int32_t NumDirty() const;
  // Clears every mark; returns how many there were.
  int32_t Dispatch();

private:
  struct Mark {
    std::string identifier;
    bool dirty;
  };
  mutable std::mutex mMutex;
  std::vector<Mark> mMarks;
};
