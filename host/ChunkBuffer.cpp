/*
 * Backs an AAX_SPlugInChunk with a vector of max_align_t, so the header starts on aligned storage;
 * WithData fills the header and the bytes, and Data copies them back out only when fSize fits.
 */
#include "host/ChunkBuffer.h"

#include <cstring>

namespace murvhost {

// Rounds header plus capacity up to whole units; with 16-byte units and 20 bytes needed,
// (20+16)/16 gives 2 units, 32 bytes.
ChunkBuffer::ChunkBuffer(size_t capacity)
    : mCapacity(capacity),
      mStorage((AAX_kPlugInChunkHeaderSize + capacity + sizeof(std::max_align_t)) /
               sizeof(std::max_align_t)) {
  std::memset(mStorage.data(), 0, mStorage.size() * sizeof(std::max_align_t));
}

ChunkBuffer ChunkBuffer::WithData(AAX_CTypeID chunkID, const std::vector<char>& data) {
  ChunkBuffer buffer(data.size());
  buffer.Get()->fChunkID = chunkID;
  buffer.Get()->fSize = static_cast<int32_t>(data.size());
  if (!data.empty()) std::memcpy(buffer.Get()->fData, data.data(), data.size());
  return buffer;
}

bool ChunkBuffer::Data(std::vector<char>* out) const {
  const int32_t size = Get()->fSize;
  if (!out || size < 0 || static_cast<size_t>(size) > mCapacity) return false;
  out->assign(Get()->fData, Get()->fData + size);
  return true;
}

} // namespace murvhost
