#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

struct ProgramResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs murv-host with `args` and collects its exit code and output.
ProgramResult RunHost(const std::vector<std::string>& args);

// A fresh, empty folder below the system's temporary folder.
std::filesystem::path FreshFolder(const std::string& name);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);

} // namespace murve2e
