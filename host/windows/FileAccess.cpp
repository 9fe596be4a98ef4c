// The Windows side of FileAccess.h: keys from the volume serial number and the
// file index, and input files read through C runtime descriptors (which
// libsndfile takes as they are).

#include "host/FileAccess.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "host/windows/WindowsSystem.h"

namespace murvhost {

namespace {

std::optional<FileKey> KeyOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
  return FileKey{info.dwVolumeSerialNumber,
                 (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                 {}};
}

// The key of an existing file or folder (a folder opens with backup semantics).
std::optional<FileKey> KeyOfExisting(const std::string& path) {
  const HANDLE handle = CreateFileW(windows::WidePath(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileKey> key = KeyOfHandle(handle);
  CloseHandle(handle);
  return key;
}

} // namespace

std::optional<FileKey> KeyOfPath(const std::string& path) {
  if (std::optional<FileKey> key = KeyOfExisting(path)) return key;
  const DWORD error = GetLastError();
  if (error != ERROR_FILE_NOT_FOUND) return std::nullopt;
  // Not there yet: its folder and its name.
  const size_t slash = path.find_last_of("/\\");
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? path.substr(0, 1) : path.substr(0, slash));
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return std::nullopt;
  std::optional<FileKey> key = KeyOfExisting(folder);
  if (!key) return std::nullopt;
  // Windows compares names without regard to case.
  key->name = name;
  for (char& c : key->name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

std::optional<InputFile> InputFile::Open(const std::string& path, std::string* reason) {
  const auto fail = [reason](int errorNumber) {
    if (reason) *reason = FileErrorText(errorNumber);
    return std::nullopt;
  };
  if (path.empty()) return fail(ENOENT);
  const std::wstring wide = windows::WidePath(path);
  // The C runtime refuses to open a folder with EACCES; the host says what it is.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return fail(EISDIR);
  int descriptor = -1;
  if (const errno_t error =
          _wsopen_s(&descriptor, wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0))
    return fail(error);
  InputFile file;
  file.mDescriptor = descriptor;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  std::optional<FileKey> key = KeyOfHandle(handle);
  if (!key) return fail(windows::ErrnoOf(GetLastError()) ? windows::ErrnoOf(GetLastError()) : EIO);
  file.mKey = *key;
  file.mRegular = GetFileType(handle) == FILE_TYPE_DISK;
  LARGE_INTEGER size{};
  file.mSize =
      file.mRegular && GetFileSizeEx(handle, &size) ? static_cast<uint64_t>(size.QuadPart) : 0;
  return file;
}

void CloseDescriptor(int descriptor) {
  _close(descriptor);
}

long ReadDescriptor(int descriptor, char* data, size_t size) {
  const size_t chunk = std::min<size_t>(size, 1u << 30);
  return _read(descriptor, data, static_cast<unsigned>(chunk));
}

} // namespace murvhost
