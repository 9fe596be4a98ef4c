#pragma once

// What the Windows side of the host shares: <windows.h> without its min and
// max macros, paths as the system's wide strings, and the system's errors in
// the words the host uses.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace murvhost::windows {

// A path as given on the command line (UTF-8), for the system's W functions.
std::wstring WidePath(const std::string& path);

// A few words on why a system call failed, from GetLastError's code: the
// host's words where an errno has them ("no such file", "permission denied"),
// else the system's own text on one line.
std::string SystemErrorText(DWORD code);

// The system's own text for an error code, on one line.
std::string SystemMessage(DWORD code);

// The errno that a system error code stands for (0 when none fits).
int ErrnoOf(DWORD code);

} // namespace murvhost::windows
