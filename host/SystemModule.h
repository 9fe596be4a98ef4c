#pragma once

#include <string>

// The system's loader, as the host uses it for a deliverable's module:
// dlopen on Linux, LoadLibrary on Windows (host/posix/, host/windows/).

namespace murvhost {

// Loads the module file at `path` (its symbols kept to itself) and answers its
// handle; throws HostError "cannot load <shownPath>: <the system's reason>".
void* LoadSystemModule(const std::string& path, const std::string& shownPath);
// The address of an exported symbol, or null.
void* FindSystemSymbol(void* handle, const char* name);
void UnloadSystemModule(void* handle);

} // namespace murvhost
