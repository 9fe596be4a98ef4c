/*
 * Records the module handle on every entry-point call and always reports success.
 */
#include "WinModule.h"

HINSTANCE gHINSTANCE = nullptr;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID reserved) {
  (void)reason;
  (void)reserved;
  gHINSTANCE = hInstance;
  return TRUE;
}
