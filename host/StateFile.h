#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "AAX.h"
#include "host/Instance.h"
#include "host/SafeOutputFile.h"

namespace murvhost {

// State files: what a host keeps of an instance in its session, here one file
// holding exactly the data bytes of the instance's chunk (no header).

// The largest state file the host reads: far more than any chunk of an
// effect with a handful of parameters, far less than would hurt to hold.
inline constexpr size_t kMaxStateFileBytes = 64 * 1024;

// Receives one line of warning text for the user.
using WarningSink = std::function<void(const std::string&)>;

// The identifier of the instance's first chunk. Throws HostError when the
// instance declares none.
AAX_CTypeID StateChunkID(Instance& instance);

// The file's bytes. Throws HostError with one line when the file is missing,
// is not a regular file, cannot be read, or holds more than
// kMaxStateFileBytes (told from its size before anything is read).
std::vector<char> ReadStateFile(const std::string& path);

// A state file being written through a SafeOutputFile: the target is checked
// and the temporary made at once, so that a bad target is refused before any
// work; Save puts the instance's state in place.
class StateFileOutput {
public:
  // Throws HostError with one line when the target cannot be written.
  explicit StateFileOutput(const std::string& path);
  // Asks the instance for its chunk and writes its data bytes.
  void Save(Instance& instance);
  // Writes the bytes.
  void Write(const std::vector<char>& data);

private:
  SafeOutputFile mFile;
  bool mWritten = false;
};

// Writes the bytes through a StateFileOutput. Throws HostError with one line.
void WriteStateFile(const std::string& path, const std::vector<char>& data);

// Hands the file's bytes to the instance as its chunk, as a host restores a
// session (SetChunk, then the host's idle time delivers the answers to the
// instance's requests). Short or long data is the instance's to judge; when
// its size is not that of the instance's own chunk, `warn` (if given) hears
// of it, naming both sizes. Throws HostError when the file cannot be read or
// the instance refuses it.
void LoadState(Instance& instance, const std::string& path, const WarningSink& warn = {});

// Asks the instance for its chunk and writes its data bytes to the file.
void SaveState(Instance& instance, const std::string& path);

// Whether the file's bytes, as a chunk, equal the instance's current state
// (CompareActiveChunk). Warns and throws as LoadState does.
bool CompareState(Instance& instance, const std::string& path, const WarningSink& warn = {});

} // namespace murvhost
