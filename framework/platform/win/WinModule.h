#pragma once

#include "WinApi.h"

// The module's own handle, stored by the DLL entry point on every call. The
// system calls the entry point with DLL_PROCESS_ATTACH when it loads the
// module, before any other code of the module runs, and with
// DLL_PROCESS_DETACH when it unloads it.
extern HINSTANCE gHINSTANCE;

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID reserved);
