#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The one way murv-host writes a file (audio, state, pictures): into a new
// temporary file beside the target, renamed over the target once complete.
//
// - The temporary is created exclusively under a short name of its own in the
//   target's folder, never through a name someone else could have planted (a
//   symbolic link there makes the creation pick another name), and a target
//   name of any length the file system allows works.
// - It is removed when the writer goes without Commit (errors) and, once
//   RemoveTemporaryFilesOnSignals has been called, when the program is ended by
//   a signal.
// - The target is the name given: a symbolic link there is replaced, and what
//   it pointed to is left alone. An existing target's permission bits carry
//   over; a new one gets the usual ones (0666 less the umask).
// - Refused, before anything is created: a target that is a folder or not a
//   regular file, one without any write permission bit, a link loop, a
//   missing folder.
//
// The operating system's side lives in host/posix/.

namespace murvhost {

class SafeOutputFile {
public:
  // `target` is the path to write; `shownName` names it in messages
  // ("out.wav", "the state file \"s.bin\""). Throws HostError with one line,
  // "cannot write <shownName>: <reason>".
  SafeOutputFile(const std::string& target, const std::string& shownName);
  ~SafeOutputFile();
  SafeOutputFile(const SafeOutputFile&) = delete;
  SafeOutputFile& operator=(const SafeOutputFile&) = delete;

  // The temporary's descriptor, open for reading and writing; it stays owned
  // by the writer (hand it to libraries that do not close it).
  int Descriptor() const;

  // Writes all the bytes at the current position; throws HostError on a
  // short write (a full disk, say).
  void Write(const void* data, size_t size);

  // Reads up to `size` bytes at `offset` of what is written so far; answers
  // how many it read. Writes bytes at `offset`. Both leave the position for
  // Write alone; WriteAt throws HostError as Write does.
  size_t ReadAt(uint64_t offset, void* data, size_t size);
  void WriteAt(uint64_t offset, const void* data, size_t size);

  // Closes the temporary and renames it over the target; throws HostError
  // (and removes the temporary) when either fails.
  void Commit();

  // Throws HostError "cannot write <shownName>: <reason>".
  [[noreturn]] void Fail(const std::string& reason) const;

private:
  struct Temporary; // the system's side: the folder, the temporary, its cleanup
  std::unique_ptr<Temporary> mTemporary;
  std::string mShownName;
};

} // namespace murvhost
