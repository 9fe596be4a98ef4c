/*
 * Turns UTF-8 paths into the wide strings the W functions take, and GetLastError codes into text.
 * ErrnoOf maps a few codes onto errno values, SystemMessage asks FormatMessageA for the system's
 * wording, and SystemErrorText uses the host's errno wording where ErrnoOf finds one, else the
 * system's.
 */
#include "host/windows/WindowsSystem.h"

#include <cerrno>
#include <filesystem>

#include "host/FileAccess.h"

namespace murvhost::windows {

std::wstring WidePath(const std::string& path) {
  return std::filesystem::u8path(path).wstring();
}

int ErrnoOf(DWORD code) {
  switch (code) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
  case ERROR_INVALID_DRIVE:
    return ENOENT;
  case ERROR_ACCESS_DENIED:
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION:
    return EACCES;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL:
    return ENOSPC;
  case ERROR_FILENAME_EXCED_RANGE:
    return ENAMETOOLONG;
  case ERROR_DIRECTORY:
    return ENOTDIR;
  case ERROR_FILE_EXISTS:
  case ERROR_ALREADY_EXISTS:
    return EEXIST;
  default:
    // 0 tells SystemErrorText that no errno fits.
    return 0;
  }
}

std::string SystemMessage(DWORD code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length ? std::string(text, length) : "error " + std::to_string(code);
  LocalFree(text);
  // Trailing line breaks, spaces and periods are cut, so the text can end the host's own sentence:
  // "Access is denied.\r\n" becomes "Access is denied".
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  return message;
}

std::string SystemErrorText(DWORD code) {
  if (const int errorNumber = ErrnoOf(code)) return FileErrorText(errorNumber);
  return SystemMessage(code);
}

} // namespace murvhost::windows
