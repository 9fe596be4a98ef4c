#pragma once

#include <string>
#include <vector>

#include "AAX.h"
#include "host/Instance.h"

namespace murvhost {

// State files: what a host keeps of an instance in its session, here one file
// holding exactly the data bytes of the instance's chunk (no header).

// The identifier of the instance's first chunk. Throws HostError when the
// instance declares none.
AAX_CTypeID StateChunkID(Instance& instance);

// The file's bytes. Throws HostError with one line when the file is missing,
// is not a regular file, cannot be read, or holds more than a chunk can carry.
std::vector<char> ReadStateFile(const std::string& path);

// Writes the bytes through a temporary file in the same folder, renamed into
// place at the end, so that a failure leaves no half-written file behind.
// Throws HostError with one line.
void WriteStateFile(const std::string& path, const std::vector<char>& data);

// Hands the file's bytes to the instance as its chunk, as a host restores a
// session (SetChunk, then the host's idle time delivers the answers to the
// instance's requests). Short or long data is the instance's to judge.
// Throws HostError when the file cannot be read or the instance refuses it.
void LoadState(Instance& instance, const std::string& path);

// Asks the instance for its chunk and writes its data bytes to the file.
void SaveState(Instance& instance, const std::string& path);

// Whether the file's bytes, as a chunk, equal the instance's current state
// (CompareActiveChunk). Throws HostError as LoadState does.
bool CompareState(Instance& instance, const std::string& path);

} // namespace murvhost
