#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

// The Windows build under test and the Linux build beside it: their paths,
// and running murv-host.exe under Wine (headless, in the build's own prefix)
// or the Linux murv-host as separate processes.

namespace murvwin {

inline std::string WindowsDll() {
  return MURV_WINDOWS_DLL;
}
inline std::string WindowsHost() {
  return MURV_WINDOWS_HOST;
}
inline std::string MacDeliverable() {
  return MURV_DELIVERABLE_MAC;
}
inline std::string WinDeliverable() {
  return MURV_DELIVERABLE_WIN;
}

using murvtest::ProgramResult;
using murvtest::ReadFile;
using murvtest::WriteFile;

// murv-host.exe with `args` under wine64: no display, no Wine diagnostics,
// the prefix that the test fixture created in the build folder.
ProgramResult RunWindowsHost(const std::vector<std::string>& args);
// The Linux murv-host of the same build with `args`.
ProgramResult RunLinuxHost(const std::vector<std::string>& args);

// A fresh, empty folder below the system's temporary folder.
std::filesystem::path FreshFolder(const std::string& name);

} // namespace murvwin
