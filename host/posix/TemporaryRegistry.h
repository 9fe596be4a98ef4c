#pragma once

#include <csignal>

// The temporary files being written, for the signal handlers of
// ExitCleanup.cpp: each is a folder descriptor and a short name in it, so
// that the handler removes it with one async-signal-safe unlinkat.

namespace murvhost::posix {

// The longest temporary name the registry holds, with its terminating zero.
inline constexpr int kMaxTemporaryName = 32;

// Enters a temporary; returns its slot, or -1 when every slot is taken.
// Call with the cleanup signals blocked (CleanupSignalsBlocker), so that no
// signal comes between the file's creation and its entry.
int RegisterTemporary(int folder, const char* name);
// Takes a temporary out again (it was renamed or removed).
void UnregisterTemporary(int slot);

// Blocks the cleanup signals in this thread while it lives.
class CleanupSignalsBlocker {
public:
  CleanupSignalsBlocker();
  ~CleanupSignalsBlocker();
  CleanupSignalsBlocker(const CleanupSignalsBlocker&) = delete;
  CleanupSignalsBlocker& operator=(const CleanupSignalsBlocker&) = delete;

private:
  sigset_t mPrevious;
};

} // namespace murvhost::posix
