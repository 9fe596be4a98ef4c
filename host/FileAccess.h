#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reading the user's files and telling two names of one file apart. The
// operating system's side lives in host/posix/; these declarations are all
// that the rest of the host sees of it.

namespace murvhost {

// The file a name leads to. An existing file is known by its device and file
// number, so that every name of it (links included) gives the same key; a
// name that does not exist yet is known by its folder's key and its own name.
struct FileKey {
  uint64_t device = 0;
  uint64_t file = 0;
  std::string name; // empty for an existing file
  bool operator==(const FileKey&) const = default;
};

// The key of what `path` names, following links; nullopt when neither the
// file nor its folder can be looked at.
std::optional<FileKey> KeyOfPath(const std::string& path);

// A few words on why a file operation failed, from the system's error number,
// worded for the user ("no such file", "a loop of symbolic links", ...).
std::string FileErrorText(int errorNumber);

// A file opened for reading by its name, exactly as given, and read through
// its descriptor from then on. A folder is refused.
// The system's own calls on a descriptor (posix/, windows/): close it; read up
// to `size` bytes, answering the count, 0 at the end, or -1 with errno set.
void CloseDescriptor(int descriptor);
long ReadDescriptor(int descriptor, char* data, size_t size);

class InputFile {
public:
  // Opens `path`; nullopt with *reason set (FileErrorText words) when it cannot.
  static std::optional<InputFile> Open(const std::string& path, std::string* reason);

  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // The open descriptor; the InputFile still owns it.
  int Descriptor() const { return mDescriptor; }
  // Hands the descriptor over to the caller, who closes it.
  int Release();
  const FileKey& Key() const { return mKey; }
  // Whether it is a regular file (not a pipe or a device), and its size then.
  bool IsRegular() const { return mRegular; }
  uint64_t Size() const { return mSize; }

  // All of the file's bytes when it is a regular file of at most `maxBytes`;
  // nullopt with *reason set otherwise (too large, grown while read, a read
  // error). Never reads more than maxBytes + 1 bytes.
  std::optional<std::vector<char>> ReadAll(size_t maxBytes, std::string* reason);

private:
  InputFile() = default;
  int mDescriptor = -1;
  FileKey mKey;
  bool mRegular = false;
  uint64_t mSize = 0;
};

} // namespace murvhost
