/*
 * Answers system queries from one mutex-guarded record that is built on first use. Metrics default
 * to 0, the density to 96, and touch registrations are kept per window handle with their flags.
 * The setters change what later queries return.
 */
#include "WinApi.h"

#include <map>
#include <mutex>

namespace {

struct MachineAnswers {
  std::mutex mutex;
  std::map<int, int> metrics;
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
  std::map<HWND, ULONG> touchWindows;
};

MachineAnswers& Machine() {
  static MachineAnswers machine;
  return machine;
}

} // namespace

int GetSystemMetrics(int index) {
  MachineAnswers& m = Machine();
  std::lock_guard<std::mutex> lock(m.mutex);
  auto it = m.metrics.find(index);
  // An unset metric reads 0, so SM_DIGITIZER reports no touch until it is set.
  return it == m.metrics.end() ? 0 : it->second;
}

UINT GetDpiForSystem() {
  MachineAnswers& m = Machine();
  std::lock_guard<std::mutex> lock(m.mutex);
  return m.dpi;
}

BOOL RegisterTouchWindow(HWND hWnd, ULONG flags) {
  if (!hWnd) return FALSE;
  MachineAnswers& m = Machine();
  std::lock_guard<std::mutex> lock(m.mutex);
  m.touchWindows[hWnd] = flags;
  return TRUE;
}

BOOL UnregisterTouchWindow(HWND hWnd) {
  MachineAnswers& m = Machine();
  std::lock_guard<std::mutex> lock(m.mutex);
  // Returns FALSE when the window was not registered.
  return m.touchWindows.erase(hWnd) ? TRUE : FALSE;
}

BOOL IsTouchWindow(HWND hWnd, ULONG* pFlags) {
  MachineAnswers& m = Machine();
  std::lock_guard<std::mutex> lock(m.mutex);
  auto it = m.touchWindows.find(hWnd);
  if (it == m.touchWindows.end()) return FALSE;
  if (pFlags) *pFlags = it->second;
  return TRUE;
}

void SetSystemMetric(int index, int value) {
  MachineAnswers& m = Machine();
  std::lock_guard<std::mutex> lock(m.mutex);
  m.metrics[index] = value;
}

void SetSystemDpi(UINT dpi) {
  // A density of 0 is ignored, so the density divided by 96 stays positive.
  if (dpi == 0) return;
  MachineAnswers& m = Machine();
  std::lock_guard<std::mutex> lock(m.mutex);
  m.dpi = dpi;
}
