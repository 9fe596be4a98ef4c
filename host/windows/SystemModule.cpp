#include "host/SystemModule.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>

#include "host/HostError.h"

namespace murvhost {

namespace {

// The system's text for an error code, on one line.
std::string SystemMessage(DWORD code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length ? std::string(text, length) : "error " + std::to_string(code);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  return message;
}

} // namespace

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
