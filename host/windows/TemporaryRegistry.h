#pragma once

#include <string>

// The temporary files being written, for the console handler of
// ExitCleanup.cpp, which removes them when Ctrl+C, Ctrl+Break, closing the
// console, logging off or shutting down ends the program. The handler runs on
// a thread of its own, so a lock guards the list.

namespace murvhost::windows {

// Enters a temporary by its full path; returns its slot.
int RegisterTemporary(const std::wstring& path);
// Takes a temporary out again (it was renamed or removed).
void UnregisterTemporary(int slot);
// Removes every temporary still entered.
void RemoveRegisteredTemporaries();

} // namespace murvhost::windows
