/*
 * Runs a command through the shell with its stdout and stderr sent to files in a fresh temporary
 * folder, then reads those files back into a ProgramResult and deletes the folder. Each command
 * word is single-quoted before joining, so the shell passes it through as one literal argument.
 * ResultOfStatus decodes the wait status that std::system returns, and the file helpers are shared
 * with the tests.
 */
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace murvtest {

namespace {

// The text in single quotes for the shell.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    // A quote cannot be escaped inside single quotes, so each one closes the quoting, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

} // namespace

ProgramResult ResultOfStatus(int status) {
  ProgramResult result;
  if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
    // This follows the shell convention, so SIGKILL (9) gives exit code 137.
    result.exitCode = 128 + result.signal;
  } else {
    result.exitCode = WEXITSTATUS(status);
  }
  return result;
}

ProgramResult RunProgram(const std::vector<std::string>& command) {
  static std::atomic<int> runs{0};
  // The process id and a per-process counter keep apart the folders of concurrent test processes
  // and of successive runs in one process.
  const std::filesystem::path folder =
      FreshFolder("murv-run-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
  const std::filesystem::path out = folder / "stdout";
  const std::filesystem::path err = folder / "stderr";
  std::string line;
  for (const std::string& word : command) {
    if (!line.empty()) line += ' ';
    line += Quoted(word);
  }
  line += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
  const int status = std::system(line.c_str());
  // -1 means no shell could be started at all; any status the shell itself returns is decoded
  // below.
  if (status == -1) throw std::runtime_error("cannot run " + line);
  ProgramResult result = ResultOfStatus(status);
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  std::filesystem::remove_all(folder);
  return result;
}

std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
  // Removing first clears a folder of the same name left by an earlier run.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  // A file that could not be opened inserts nothing, so the result is an empty string rather than
  // an exception.
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace murvtest
