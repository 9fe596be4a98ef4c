#pragma once

// The real Windows API, for the Windows build of the win flavour. The build
// sets WINVER and _WIN32_WINNT (Windows 10), so that GetDpiForSystem and the
// touch functions are declared.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
