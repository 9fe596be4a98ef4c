#pragma once

#include "WinApi.h"

// The module's own handle, stored by the DLL entry point on every call. When
// the module is loaded the system calls the entry point with
// DLL_PROCESS_ATTACH, and with DLL_PROCESS_DETACH when it is unloaded.
extern HINSTANCE gHINSTANCE;

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID reserved);

// This module's handle: the address of its descriptor.
HMODULE WinThisModule();
