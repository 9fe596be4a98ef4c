// The POSIX side of SafeOutputFile: the target's folder held open, the
// temporary created in it with O_CREAT | O_EXCL | O_NOFOLLOW under a random
// short name, renamed with renameat.

#include "host/SafeOutputFile.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/FileAccess.h"
#include "host/HostError.h"
#include "host/TemporaryNames.h"
#include "host/posix/TemporaryRegistry.h"

namespace murvhost {

namespace {

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

} // namespace

struct SafeOutputFile::Temporary {
  int folder = -1;
  int descriptor = -1;
  std::string targetName;
  std::string name;
  int cleanupSlot = -1;

  ~Temporary() {
    if (descriptor >= 0) close(descriptor);
    if (!name.empty()) unlinkat(folder, name.c_str(), 0);
    posix::UnregisterTemporary(cleanupSlot);
    if (folder >= 0) close(folder);
  }
};

SafeOutputFile::SafeOutputFile(const std::string& target, const std::string& shownName)
    : mTemporary(std::make_unique<Temporary>()), mShownName(shownName) {
  Temporary& t = *mTemporary;
  const size_t slash = target.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  t.targetName = slash == std::string::npos ? target : target.substr(slash + 1);
  if (t.targetName.empty() || t.targetName == "." || t.targetName == "..") {
    if (target.empty()) Fail("no file name given");
    Fail("it is a folder");
  }

  t.folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (t.folder < 0) {
    const int error = errno;
    if (error == ENOENT) Fail("the folder " + folder + " does not exist");
    if (error == ENOTDIR) Fail(folder + " is not a folder");
    Fail(FileErrorText(error));
  }

  // What is there now decides the new file's permission bits, or refuses.
  mode_t mode = 0666 & ~CurrentUmask();
  struct stat status {};
  if (fstatat(t.folder, t.targetName.c_str(), &status, 0) == 0) {
    if (S_ISDIR(status.st_mode)) Fail("it is a folder");
    if (!S_ISREG(status.st_mode)) Fail("it is not a regular file");
    if ((status.st_mode & 0222) == 0) Fail("it is read-only (it has no write permission)");
    mode = status.st_mode & 0777;
  } else if (errno != ENOENT) {
    // A loop of links, a name too long, a folder that cannot be searched.
    Fail(FileErrorText(errno));
  }

  TemporaryNames names(static_cast<uint64_t>(getpid()));
  for (int attempt = 0; attempt < TemporaryNames::kAttempts && t.descriptor < 0; ++attempt) {
    const std::string name = names.Next();
    // No signal may come between the creation and the entry for the cleanup.
    const posix::CleanupSignalsBlocker blocked;
    // Created private; the final bits follow once it is ours alone.
    const int descriptor =
        openat(t.folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
      if (errno == EEXIST) continue; // someone's file or link: another name
      Fail(FileErrorText(errno));
    }
    t.descriptor = descriptor;
    t.name = name;
    t.cleanupSlot = posix::RegisterTemporary(t.folder, name.c_str());
  }
  if (t.descriptor < 0) Fail("no free name for a temporary file in " + folder);
  if (t.cleanupSlot < 0) Fail("too many files are being written at once");
  if (fchmod(t.descriptor, mode) != 0) Fail(FileErrorText(errno));
}

SafeOutputFile::~SafeOutputFile() = default;

int SafeOutputFile::Descriptor() const {
  return mTemporary ? mTemporary->descriptor : -1;
}

void SafeOutputFile::Write(const void* data, size_t size) {
  if (!mTemporary || mTemporary->descriptor < 0) Fail("the file is already closed");
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t count = write(mTemporary->descriptor, bytes, size);
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail(FileErrorText(errno));
    }
    bytes += count;
    size -= static_cast<size_t>(count);
  }
}

size_t SafeOutputFile::ReadAt(uint64_t offset, void* data, size_t size) {
  if (!mTemporary || mTemporary->descriptor < 0) Fail("the file is already closed");
  char* bytes = static_cast<char*>(data);
  size_t got = 0;
  while (got < size) {
    const ssize_t count =
        pread(mTemporary->descriptor, bytes + got, size - got, static_cast<off_t>(offset + got));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail(FileErrorText(errno));
    if (count == 0) break;
    got += static_cast<size_t>(count);
  }
  return got;
}

void SafeOutputFile::WriteAt(uint64_t offset, const void* data, size_t size) {
  if (!mTemporary || mTemporary->descriptor < 0) Fail("the file is already closed");
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t count = pwrite(mTemporary->descriptor, bytes, size, static_cast<off_t>(offset));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail(FileErrorText(errno));
    bytes += count;
    offset += static_cast<uint64_t>(count);
    size -= static_cast<size_t>(count);
  }
}

void SafeOutputFile::Commit() {
  if (!mTemporary || mTemporary->descriptor < 0) Fail("the file is already closed");
  Temporary& t = *mTemporary;
  const int descriptor = t.descriptor;
  t.descriptor = -1;
  // A delayed write error (a full disk, say) shows up at the latest here.
  if (close(descriptor) != 0) Fail(FileErrorText(errno));
  if (renameat(t.folder, t.name.c_str(), t.folder, t.targetName.c_str()) != 0)
    Fail(FileErrorText(errno));
  t.name.clear(); // it is the target now
  mTemporary.reset();
}

void SafeOutputFile::Fail(const std::string& reason) const {
  throw HostError("cannot write " + mShownName + ": " + reason);
}

} // namespace murvhost
