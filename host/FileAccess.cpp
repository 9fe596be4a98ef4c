// What reading an input file means on every system; the system calls behind
// it are in posix/ and windows/.

#include "host/FileAccess.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace murvhost {

// The usual errno values get short wording for the user; any other value falls back to strerror's
// text. EDQUOT is guarded because not every system defines it.
std::string FileErrorText(int errorNumber) {
  switch (errorNumber) {
  case ENOENT:
    return "no such file";
  case EISDIR:
    return "it is a folder";
  case ELOOP:
    return "a loop of symbolic links (or too many of them)";
  case ENAMETOOLONG:
    return "the name is too long";
  case ENOTDIR:
    return "a part of the path is not a folder";
  case EACCES:
  case EPERM:
    return "permission denied";
  case ENOSPC:
    return "no space left on the device";
#ifdef EDQUOT
  case EDQUOT:
    return "the disk quota is used up";
#endif
  case EROFS:
    return "the file system is read-only";
  default:
    return std::strerror(errorNumber);
  }
}

// The moved-from object is left with descriptor -1, so its destructor closes nothing and the
// descriptor has one owner.
InputFile::InputFile(InputFile&& other) noexcept
    : mDescriptor(other.mDescriptor), mKey(std::move(other.mKey)), mRegular(other.mRegular),
      mSize(other.mSize) {
  other.mDescriptor = -1;
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  // The self-move check keeps this object from closing the descriptor it is about to keep.
  if (this != &other) {
    if (mDescriptor >= 0) CloseDescriptor(mDescriptor);
    mDescriptor = other.mDescriptor;
    mKey = std::move(other.mKey);
    mRegular = other.mRegular;
    mSize = other.mSize;
    other.mDescriptor = -1;
  }
  return *this;
}

InputFile::~InputFile() {
  if (mDescriptor >= 0) CloseDescriptor(mDescriptor);
}

// After Release the destructor no longer closes the descriptor; the caller must close it.
int InputFile::Release() {
  const int descriptor = mDescriptor;
  mDescriptor = -1;
  return descriptor;
}

std::optional<std::vector<char>> InputFile::ReadAll(size_t maxBytes, std::string* reason) {
  const auto fail = [reason](const std::string& text) {
    if (reason) *reason = text;
    return std::nullopt;
  };
  if (!mRegular) return fail("not a regular file");
  if (mSize > maxBytes)
    return fail("it holds " + std::to_string(mSize) + " bytes, more than " +
                std::to_string(maxBytes));
  // One byte more than the limit tells a file that grew since it was opened.
  std::vector<char> data(maxBytes + 1);
  size_t got = 0;
  // A read may return fewer bytes than asked, so the loop runs until end of file or a full buffer.
  // Example: with maxBytes 10 and a file that grew to 15 bytes, 11 are read and the check below
  // refuses the file.
  while (got < data.size()) {
    const long count = ReadDescriptor(mDescriptor, data.data() + got, data.size() - got);
    // errno is the one ReadDescriptor set when it returned -1.
    if (count < 0) return fail(FileErrorText(errno));
    if (count == 0) break;
    got += static_cast<size_t>(count);
  }
  if (got > maxBytes) return fail("it grew beyond " + std::to_string(maxBytes) + " bytes");
  data.resize(got);
  return data;
}

} // namespace murvhost
