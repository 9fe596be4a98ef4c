#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/support/ProgramRun.h"

// Paths of what the build made, and running murv-host as a separate process.

namespace murve2e {

inline std::string MacDeliverable() {
  return MURV_DELIVERABLE_MAC;
}
inline std::string WinDeliverable() {
  return MURV_DELIVERABLE_WIN;
}
inline std::string HostProgram() {
  return MURV_HOST_PROGRAM;
}
inline std::string NoEntryModule() {
  return MURV_NO_ENTRY_MODULE;
}

using murvtest::ProgramResult;
using murvtest::ReadFile;
using murvtest::WriteFile;

// Runs murv-host with `args` and collects its exit code and output.
ProgramResult RunHost(const std::vector<std::string>& args);

// Bounds for a HostProcess: a generous wall-clock time after which it is
// ended by SIGALRM, and (outside the sanitizer builds, whose shadow memory
// takes terabytes of address space) a bound on its address space.
struct HostLimits {
  unsigned seconds = 0;         // 0: none
  unsigned long addressMiB = 0; // 0: none
};

// True in the AddressSanitizer build.
bool Sanitized();

// murv-host run as a child process that a test can act on while it runs:
// it starts once Start() is called (so the test knows its process id
// first), with the signals that end programs at their default actions, no
// core files, stdin from /dev/null and its output collected.
class HostProcess {
public:
  HostProcess(const std::vector<std::string>& args, const HostLimits& limits = {});
  ~HostProcess();
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  pid_t Pid() const { return mPid; }
  void Start();
  void Signal(int signal);
  // Waits for the end; the result carries the exit code or signal and the
  // peak resident size.
  ProgramResult Wait();

private:
  pid_t mPid = -1;
  int mGo = -1; // the write end of the pipe the child waits on
  std::filesystem::path mFolder;
  bool mWaited = false;
};

// Runs murv-host within `limits` and waits for it.
ProgramResult RunHostBounded(const std::vector<std::string>& args, const HostLimits& limits);

// A fresh, empty folder below the system's temporary folder.
std::filesystem::path FreshFolder(const std::string& name);

} // namespace murve2e
