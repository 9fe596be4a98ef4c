// The POSIX side of FileAccess.h: keys from device and inode numbers, and
// input files read through their descriptors.

#include "host/FileAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace murvhost {

namespace {

FileKey KeyOf(const struct stat& status) {
  return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino), {}};
}

} // namespace

std::optional<FileKey> KeyOfPath(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) return KeyOf(status);
  if (errno != ENOENT) return std::nullopt;
  // Not there yet: its folder and its name. A name ending in a slash (or
  // empty) cannot be a file to come.
  const size_t slash = path.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || stat(folder.c_str(), &status) != 0) return std::nullopt;
  FileKey key = KeyOf(status);
  key.name = name;
  return key;
}

std::optional<InputFile> InputFile::Open(const std::string& path, std::string* reason) {
  const auto fail = [reason](int errorNumber) {
    if (reason) *reason = FileErrorText(errorNumber);
    return std::nullopt;
  };
  if (path.empty()) return fail(ENOENT);
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return fail(errno);
  InputFile file;
  file.mDescriptor = descriptor;
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return fail(errno);
  if (S_ISDIR(status.st_mode)) return fail(EISDIR);
  file.mKey = KeyOf(status);
  file.mRegular = S_ISREG(status.st_mode);
  file.mSize = file.mRegular ? static_cast<uint64_t>(status.st_size) : 0;
  return file;
}

void CloseDescriptor(int descriptor) {
  close(descriptor);
}

long ReadDescriptor(int descriptor, char* data, size_t size) {
  for (;;) {
    const ssize_t count = read(descriptor, data, size);
    if (count >= 0 || errno != EINTR) return static_cast<long>(count);
  }
}

} // namespace murvhost
