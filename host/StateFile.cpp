/*
 * Loads, saves and compares state files, whose bytes are exactly the data of the instance's first
 * chunk. ReadStateFile refuses an oversized file before reading it. LoadState and CompareState
 * then pick the chunk ID, pass the size to WarnOfSize and call the instance. Saving goes through
 * StateFileOutput. Its SafeOutputFile is made in the constructor, so the target is checked before
 * the instance is asked for its chunk, and each output commits at most once.
 */
#include "host/StateFile.h"

#include <cstdint>
#include <optional>

#include "AAX_Errors.h"
#include "host/FileAccess.h"
#include "host/HostError.h"
#include "host/Text.h"

namespace murvhost {

namespace {

// Every message names the file this way: the path s.bin gives "the state file \"s.bin\"".
std::string StateFileName(const std::string& path) {
  return "the state file " + Quoted(path);
}

// Tells `warn` when the data's size differs from the instance's own chunk.
void WarnOfSize(Instance& instance, AAX_CTypeID id, const std::string& path, size_t size,
                const WarningSink& warn) {
  // No sink, or a failing GetChunkSize, means no warning; the caller still hands the data over.
  if (!warn) return;
  uint32_t expected = 0;
  if (instance.Effect().GetChunkSize(id, &expected) != AAX_SUCCESS) return;
  if (size == expected) return;
  warn(StateFileName(path) + " holds " + std::to_string(size) + " bytes, the effect's state " +
       std::to_string(expected) + "; it is handed over as it is");
}

} // namespace

AAX_CTypeID StateChunkID(Instance& instance) {
  std::vector<AAX_CTypeID> ids;
  // Any nonzero result counts as a failure here.
  if (const AAX_Result result = instance.GetChunkIDs(&ids))
    throw HostError("the effect lists no chunks: " + AAX_ResultText(result));
  if (ids.empty()) throw HostError("the effect keeps no state chunk");
  // Only the first listed ID is used; any further chunks are ignored.
  return ids.front();
}

std::vector<char> ReadStateFile(const std::string& path) {
  std::string reason;
  std::optional<InputFile> file = InputFile::Open(path, &reason);
  if (!file) throw HostError("cannot read " + StateFileName(path) + ": " + reason);
  if (!file->IsRegular())
    throw HostError("cannot read " + StateFileName(path) + ": not a regular file");
  // The size is judged before any byte is read, and ReadAll is given the same limit.
  if (file->Size() > kMaxStateFileBytes)
    throw HostError(StateFileName(path) + " is too large for a state file (" +
                    std::to_string(file->Size()) + " bytes, at most " +
                    std::to_string(kMaxStateFileBytes) + ")");
  std::optional<std::vector<char>> data = file->ReadAll(kMaxStateFileBytes, &reason);
  if (!data) throw HostError("cannot read " + StateFileName(path) + ": " + reason);
  return std::move(*data);
}

StateFileOutput::StateFileOutput(const std::string& path) : mFile(path, StateFileName(path)) {}

void StateFileOutput::Save(Instance& instance) {
  std::vector<char> data;
  if (const AAX_Result result = instance.GetChunk(StateChunkID(instance), &data))
    throw HostError("the effect handed out no state: " + AAX_ResultText(result));
  Write(data);
}

void StateFileOutput::Write(const std::vector<char>& data) {
  // The flag is set before writing, so a second call fails even when the first one threw partway.
  if (mWritten) mFile.Fail("it is written already");
  mWritten = true;
  mFile.Write(data.data(), data.size());
  // If Write throws, Commit is never reached, and the output is left without a commit.
  mFile.Commit();
}

void WriteStateFile(const std::string& path, const std::vector<char>& data) {
  // The temporary StateFileOutput lives until the end of this statement, after Commit.
  StateFileOutput(path).Write(data);
}

void LoadState(Instance& instance, const std::string& path, const WarningSink& warn) {
  const std::vector<char> data = ReadStateFile(path);
  // The file is read before the chunk is looked up, so an unreadable file is reported ahead of any
  // chunk error.
  const AAX_CTypeID id = StateChunkID(instance);
  WarnOfSize(instance, id, path, data.size(), warn);
  if (const AAX_Result result = instance.SetChunk(id, data))
    throw HostError("the effect refused the state in " + Quoted(path) + ": " +
                    AAX_ResultText(result));
}

void SaveState(Instance& instance, const std::string& path) {
  StateFileOutput(path).Save(instance);
}

bool CompareState(Instance& instance, const std::string& path, const WarningSink& warn) {
  const std::vector<char> data = ReadStateFile(path);
  const AAX_CTypeID id = StateChunkID(instance);
  WarnOfSize(instance, id, path, data.size(), warn);
  bool equal = false;
  // equal is read only when the comparison succeeds.
  if (const AAX_Result result = instance.CompareChunk(id, data, &equal))
    throw HostError("the effect could not compare the state in " + Quoted(path) + ": " +
                    AAX_ResultText(result));
  return equal;
}

} // namespace murvhost
