#include "host/SystemFiles.h"

#include <sys/stat.h>

#include <cstdlib>

namespace murvhost {

int CreateExclusiveFile(std::string& path) {
  const int fd = mkstemp(path.data());
  if (fd < 0) return -1;
  // mkstemp makes the file private; the output gets the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  return fd;
}

void UseBinaryStandardStreams() {}

} // namespace murvhost
