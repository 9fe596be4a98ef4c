// The signal side of SafeOutputFile on POSIX systems: a fixed table of the
// temporaries being written, and handlers that remove them and then let the
// signal end the program.

#include "host/ExitCleanup.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

#include "host/posix/TemporaryRegistry.h"

namespace murvhost {

namespace posix {

namespace {

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// A program writes one or two files at a time; a few more slots spare.
struct Slot {
  std::atomic<int> folder{-1}; // -1: free; set last, after the name
  std::atomic<bool> taken{false};
  char name[kMaxTemporaryName] = {};
};
Slot gSlots[8];

sigset_t CleanupSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kCleanupSignals)
    sigaddset(&set, signal);
  return set;
}

// Only async-signal-safe calls: unlinkat and raise.
void RemoveTemporariesAndEnd(int signal) {
  const int savedErrno = errno;
  for (Slot& slot : gSlots) {
    const int folder = slot.folder.load(std::memory_order_acquire);
    if (folder >= 0) unlinkat(folder, slot.name, 0);
  }
  // The handler was installed to run once (SA_RESETHAND): the signal, raised
  // again, takes its default action as soon as the handler returns.
  raise(signal);
  errno = savedErrno;
}

} // namespace

int RegisterTemporary(int folder, const char* name) {
  if (std::strlen(name) >= kMaxTemporaryName) return -1;
  for (int i = 0; i < static_cast<int>(std::size(gSlots)); ++i) {
    Slot& slot = gSlots[i];
    bool expected = false;
    if (!slot.taken.compare_exchange_strong(expected, true)) continue;
    std::strcpy(slot.name, name);
    slot.folder.store(folder, std::memory_order_release);
    return i;
  }
  return -1;
}

void UnregisterTemporary(int slot) {
  if (slot < 0 || slot >= static_cast<int>(std::size(gSlots))) return;
  gSlots[slot].folder.store(-1, std::memory_order_release);
  gSlots[slot].taken.store(false);
}

CleanupSignalsBlocker::CleanupSignalsBlocker() {
  const sigset_t set = CleanupSignals();
  pthread_sigmask(SIG_BLOCK, &set, &mPrevious);
}

CleanupSignalsBlocker::~CleanupSignalsBlocker() {
  pthread_sigmask(SIG_SETMASK, &mPrevious, nullptr);
}

} // namespace posix

void RemoveTemporaryFilesOnSignals() {
  for (const int signal : posix::kCleanupSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0) continue;
    // Started with the signal ignored (nohup, a background job): keep it so.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = posix::RemoveTemporariesAndEnd;
    // Other cleanup signals wait while one is handled.
    action.sa_mask = posix::CleanupSignals();
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

} // namespace murvhost
