// The Windows side of SafeOutputFile.h: the temporary is created with
// CREATE_NEW under a random name in the target's folder (an existing file or
// link of that name makes the creation pick another), written through a C
// runtime descriptor, and moved over the target with MoveFileExW.

#include "host/SafeOutputFile.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>

#include "host/FileAccess.h"
#include "host/HostError.h"
#include "host/TemporaryNames.h"
#include "host/windows/TemporaryRegistry.h"
#include "host/windows/WindowsSystem.h"

namespace murvhost {

// Owns one unfinished temporary. Its destructor closes the descriptor, deletes the file unless
// path was cleared, and only then drops the registry entry, so the console handler can still
// remove the file until it is gone.
struct SafeOutputFile::Temporary {
  std::wstring path;   // the temporary's full path; empty once it is the target
  std::wstring target; // the target's
  int descriptor = -1;
  int cleanupSlot = -1;

  ~Temporary() {
    if (descriptor >= 0) _close(descriptor);
    if (!path.empty()) DeleteFileW(path.c_str());
    if (cleanupSlot >= 0) windows::UnregisterTemporary(cleanupSlot);
  }
};

// A Fail here throws out of the constructor, which destroys the already built mTemporary, so a
// temporary created before the failure is deleted and unregistered.
SafeOutputFile::SafeOutputFile(const std::string& target, const std::string& shownName)
    : mTemporary(std::make_unique<Temporary>()), mShownName(shownName) {
  Temporary& t = *mTemporary;
  // Both separators count: "out/song.wav" gives folder "out", "song.wav" gives ".", and
  // "/song.wav" keeps "/" as the folder.
  const size_t slash = target.find_last_of("/\\");
  const std::string folder = slash == std::string::npos
                                 ? "."
                                 : (slash == 0 ? target.substr(0, 1) : target.substr(0, slash));
  const std::string targetName = slash == std::string::npos ? target : target.substr(slash + 1);
  // Only an empty target means no name was given. A target ending in a separator, or named "." or
  // "..", is taken as a folder.
  if (targetName.empty() || targetName == "." || targetName == "..") {
    if (target.empty()) Fail("no file name given");
    Fail("it is a folder");
  }

  const std::wstring wideFolder = windows::WidePath(folder);
  const DWORD folderAttributes = GetFileAttributesW(wideFolder.c_str());
  if (folderAttributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      Fail("the folder " + folder + " does not exist");
    Fail(windows::SystemErrorText(error));
  }
  if (!(folderAttributes & FILE_ATTRIBUTE_DIRECTORY)) Fail(folder + " is not a folder");

  t.target = windows::WidePath(target);
  // The target may be missing, since the move creates it. If it exists, it must not be a folder, a
  // device or read-only, and any other lookup error is reported.
  const DWORD attributes = GetFileAttributesW(t.target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) Fail("it is a folder");
    if (attributes & FILE_ATTRIBUTE_DEVICE) Fail("it is not a regular file");
    if (attributes & FILE_ATTRIBUTE_READONLY) Fail("it is read-only (it has no write permission)");
  } else if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) {
    Fail(windows::SystemErrorText(error));
  }

  TemporaryNames names(static_cast<uint64_t>(GetCurrentProcessId()));
  for (int attempt = 0; attempt < TemporaryNames::kAttempts && t.descriptor < 0; ++attempt) {
    const std::wstring path = wideFolder + L"\\" + windows::WidePath(names.Next());
    // Entered before it exists, so that no console event comes between the
    // creation and the entry; removing a name that was never made is harmless.
    const int slot = windows::RegisterTemporary(path);
    // CREATE_NEW fails when any file of that name exists, so an existing file is never taken over
    // as the temporary.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      // The slot entered before the attempt is dropped on every failure, whether the loop tries
      // another name or Fail throws.
      windows::UnregisterTemporary(slot);
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue; // another name
      Fail(windows::SystemErrorText(error));
    }
    t.path = path;
    t.cleanupSlot = slot;
    // path and slot are stored first, so a failure to make the descriptor still deletes the
    // created file when the throw unwinds. On success the descriptor owns the handle.
    t.descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
    if (t.descriptor < 0) {
      CloseHandle(handle);
      Fail(FileErrorText(errno));
    }
  }
  if (t.descriptor < 0) Fail("no free name for a temporary file in " + folder);
}

SafeOutputFile::~SafeOutputFile() = default;

int SafeOutputFile::Descriptor() const {
  return mTemporary ? mTemporary->descriptor : -1;
}

void SafeOutputFile::Write(const void* data, size_t size) {
  if (!mTemporary || mTemporary->descriptor < 0) Fail("the file is already closed");
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // _write takes an unsigned count and returns an int, so at most 1 GiB goes per call. 3 GiB
    // takes three calls, and a short write goes on from where it stopped.
    const unsigned chunk = static_cast<unsigned>(std::min<size_t>(size, 1u << 30));
    const int count = _write(mTemporary->descriptor, bytes, chunk);
    if (count < 0) Fail(FileErrorText(errno));
    bytes += count;
    size -= static_cast<size_t>(count);
  }
}

size_t SafeOutputFile::ReadAt(uint64_t offset, void* data, size_t size) {
  if (!mTemporary || mTemporary->descriptor < 0) Fail("the file is already closed");
  const int fd = mTemporary->descriptor;
  // Positioned reads through the descriptor: where Write goes on is kept.
  const __int64 position = _telli64(fd);
  // The current position is saved and restored afterwards, so the next Write continues where it
  // left off.
  if (position < 0 || _lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0)
    Fail(FileErrorText(errno));
  char* bytes = static_cast<char*>(data);
  size_t got = 0;
  while (got < size) {
    const unsigned chunk = static_cast<unsigned>(std::min<size_t>(size - got, 1u << 30));
    const int count = _read(fd, bytes + got, chunk);
    if (count < 0) Fail(FileErrorText(errno));
    if (count == 0) break;
    got += static_cast<size_t>(count);
  }
  if (_lseeki64(fd, position, SEEK_SET) < 0) Fail(FileErrorText(errno));
  return got;
}

void SafeOutputFile::WriteAt(uint64_t offset, const void* data, size_t size) {
  if (!mTemporary || mTemporary->descriptor < 0) Fail("the file is already closed");
  const int fd = mTemporary->descriptor;
  const __int64 position = _telli64(fd);
  if (position < 0 || _lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0)
    Fail(FileErrorText(errno));
  // Write does the chunked loop at the offset just sought.
  Write(data, size);
  if (_lseeki64(fd, position, SEEK_SET) < 0) Fail(FileErrorText(errno));
}

void SafeOutputFile::Commit() {
  if (!mTemporary || mTemporary->descriptor < 0) Fail("the file is already closed");
  Temporary& t = *mTemporary;
  const int descriptor = t.descriptor;
  // Cleared before closing, so a failing close does not leave the destructor to close the same
  // descriptor again.
  t.descriptor = -1;
  if (_close(descriptor) != 0) Fail(FileErrorText(errno));
  // Replaces any existing target; MOVEFILE_WRITE_THROUGH makes the call return only once the move
  // is on disk. On failure path stays set, so the temporary is deleted when this object is
  // destroyed.
  if (!MoveFileExW(t.path.c_str(), t.target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    Fail(windows::SystemErrorText(GetLastError()));
  t.path.clear(); // it is the target now
  // Runs the Temporary destructor, which now only drops the registry entry. Later calls find no
  // temporary and fail as already closed.
  mTemporary.reset();
}

void SafeOutputFile::Fail(const std::string& reason) const {
  throw HostError("cannot write " + mShownName + ": " + reason);
}

} // namespace murvhost
