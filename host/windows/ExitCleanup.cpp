// The Windows side of ExitCleanup.h: a console control handler (Ctrl+C,
// Ctrl+Break, the console closed, log-off, shut-down) and the C runtime's
// SIGINT, SIGTERM and SIGABRT remove the temporaries being written, then the
// program ends as it would have.

#include "host/ExitCleanup.h"

#include <csignal>
#include <map>
#include <mutex>

#include "host/windows/TemporaryRegistry.h"
#include "host/windows/WindowsSystem.h"

namespace murvhost {

namespace windows {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<int, std::wstring> paths;
  int next = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

BOOL WINAPI OnConsoleEvent(DWORD) {
  RemoveRegisteredTemporaries();
  return FALSE; // the system's own handling ends the program
}

void OnSignal(int signal) {
  RemoveRegisteredTemporaries();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

} // namespace

int RegisterTemporary(const std::wstring& path) {
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  registry.paths[registry.next] = path;
  return registry.next++;
}

void UnregisterTemporary(int slot) {
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  registry.paths.erase(slot);
}

void RemoveRegisteredTemporaries() {
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  for (const auto& [slot, path] : registry.paths)
    DeleteFileW(path.c_str());
  registry.paths.clear();
}

} // namespace windows

void RemoveTemporaryFilesOnSignals() {
  SetConsoleCtrlHandler(windows::OnConsoleEvent, TRUE);
  for (const int signal : {SIGINT, SIGTERM, SIGABRT})
    if (std::signal(signal, windows::OnSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
}

} // namespace murvhost
