#include "host/SystemModule.h"

#include <filesystem>

#include "host/HostError.h"
#include "host/windows/WindowsSystem.h"

namespace murvhost {

using windows::SystemMessage;

void* LoadSystemModule(const std::string& path, const std::string& shownPath) {
  // A full path with the system's separators: LoadLibrary then neither searches
  // nor misreads the name.
  std::error_code error;
  const std::wstring loadPath = std::filesystem::absolute(path, error).make_preferred().wstring();
  // No message box if the file is not a module the system can load.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE handle = LoadLibraryExW(loadPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  const DWORD code = GetLastError();
  SetErrorMode(previousMode);
  if (!handle) throw HostError("cannot load " + shownPath + ": " + SystemMessage(code));
  return handle;
}

void* FindSystemSymbol(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void UnloadSystemModule(void* handle) {
  FreeLibrary(static_cast<HMODULE>(handle));
}

} // namespace murvhost
