#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Running a program as a separate process from a test, and the small file
// helpers around it.

namespace murvtest {

struct ProgramResult {
  int exitCode = -1; // 128 + the signal when a signal ended it
  std::string out;
  std::string err;
  int signal = 0;         // the signal that ended it, or 0
  long peakKilobytes = 0; // its largest resident size, where the runner measures it
};

// The exit code and signal of a wait status (as waitpid or std::system give).
ProgramResult ResultOfStatus(int status);

// Runs `command` (the program, then its arguments) with stdin from /dev/null
// and collects its exit code and output.
ProgramResult RunProgram(const std::vector<std::string>& command);

// A fresh, empty folder of that name below the system's temporary folder.
std::filesystem::path FreshFolder(const std::string& name);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

} // namespace murvtest
