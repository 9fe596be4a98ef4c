#include "E2ESupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace murve2e {

namespace {

// The text in single quotes for the shell.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

} // namespace

ProgramResult RunHost(const std::vector<std::string>& args) {
  const std::filesystem::path folder = FreshFolder("run-" + std::to_string(getpid()));
  const std::filesystem::path out = folder / "stdout";
  const std::filesystem::path err = folder / "stderr";
  std::string command = Quoted(HostProgram());
  for (const std::string& arg : args) {
    command += ' ';
    command += Quoted(arg);
  }
  command += " >";
  command += Quoted(out.string());
  command += " 2>";
  command += Quoted(err.string());
  command += " </dev/null";
  const int status = std::system(command.c_str());
  if (status == -1) throw std::runtime_error("cannot run " + command);
  ProgramResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  std::filesystem::remove_all(folder);
  return result;
}

std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("murv-e2e-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

} // namespace murve2e
