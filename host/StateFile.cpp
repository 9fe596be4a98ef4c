#include "host/StateFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "AAX_Errors.h"
#include "host/HostError.h"

namespace murvhost {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

} // namespace

AAX_CTypeID StateChunkID(Instance& instance) {
  std::vector<AAX_CTypeID> ids;
  if (const AAX_Result result = instance.GetChunkIDs(&ids))
    throw HostError("the effect lists no chunks: " + AAX_ResultText(result));
  if (ids.empty()) throw HostError("the effect keeps no state chunk");
  return ids.front();
}

std::vector<char> ReadStateFile(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status))
    throw HostError("cannot read the state file " + Quoted(path) + ": no such file");
  if (!fs::is_regular_file(status))
    throw HostError("cannot read the state file " + Quoted(path) + ": not a regular file");
  const uintmax_t size = fs::file_size(path, error);
  if (error) throw HostError("cannot read the state file " + Quoted(path) + ": " + error.message());
  // The chunk's size field is a signed 32-bit count.
  if (size > static_cast<uintmax_t>(std::numeric_limits<int32_t>::max()))
    throw HostError("the state file " + Quoted(path) + " is too large for a chunk (" +
                    std::to_string(size) + " bytes)");

  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw HostError("cannot open the state file " + Quoted(path) + ": " + std::strerror(errno));
  std::vector<char> data(static_cast<size_t>(size));
  if (!data.empty()) in.read(data.data(), static_cast<std::streamsize>(data.size()));
  if (!in || in.peek() != std::char_traits<char>::eof())
    throw HostError("cannot read the state file " + Quoted(path) + ": it changed while read");
  return data;
}

void WriteStateFile(const std::string& path, const std::vector<char>& data) {
  const fs::path target(path);
  std::error_code status;
  if (fs::is_directory(target, status))
    throw HostError("cannot write the state file " + Quoted(path) + ": it is a folder");
  const fs::path temporary = target.parent_path() / (target.filename().string() + ".partial");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out)
      throw HostError("cannot write the state file " + Quoted(path) + ": " + std::strerror(errno));
    if (!data.empty()) out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      throw HostError("cannot write the state file " + Quoted(path));
    }
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw HostError("cannot write the state file " + Quoted(path) + ": " + error.message());
  }
}

void LoadState(Instance& instance, const std::string& path) {
  const std::vector<char> data = ReadStateFile(path);
  const AAX_CTypeID id = StateChunkID(instance);
  if (const AAX_Result result = instance.SetChunk(id, data))
    throw HostError("the effect refused the state in " + Quoted(path) + ": " +
                    AAX_ResultText(result));
}

void SaveState(Instance& instance, const std::string& path) {
  std::vector<char> data;
  if (const AAX_Result result = instance.GetChunk(StateChunkID(instance), &data))
    throw HostError("the effect handed out no state: " + AAX_ResultText(result));
  WriteStateFile(path, data);
}

bool CompareState(Instance& instance, const std::string& path) {
  const std::vector<char> data = ReadStateFile(path);
  bool equal = false;
  if (const AAX_Result result = instance.CompareChunk(StateChunkID(instance), data, &equal))
    throw HostError("the effect could not compare the state in " + Quoted(path) + ": " +
                    AAX_ResultText(result));
  return equal;
}

} // namespace murvhost
