/*
 * Gives Windows the same exclusive-creation call as mkstemp. A trailing "XXXXXX" is replaced by
 * random letters and digits, and the name is opened with _O_EXCL, trying up to 100 names. The
 * standard output streams are put into binary mode.
 */
#include "host/SystemFiles.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace murvhost {

int CreateExclusiveFile(std::string& path) {
  // A path shorter than six characters gives npos and is refused with EINVAL, as mkstemp does.
  const size_t xs = path.size() >= 6 ? path.size() - 6 : std::string::npos;
  if (xs == std::string::npos || path.compare(xs, 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return -1;
  }
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<size_t> letter(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (size_t i = xs; i < path.size(); ++i)
      path[i] = kLetters[letter(random)];
    // _O_EXCL: the call fails rather than open a file that exists.
    int fd = -1;
    // The UTF-8 path is widened so that names outside the ANSI code page open.
    const std::wstring wide = std::filesystem::u8path(path).wstring();
    const errno_t error = _wsopen_s(&fd, wide.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY,
                                    _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (error == 0) return fd;
    if (error != EEXIST) {
      errno = error;
      return -1;
    }
  }
  // After 100 names that all existed, the failure reports EEXIST.
  errno = EEXIST;
  return -1;
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace murvhost
