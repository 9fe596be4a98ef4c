#pragma once

#include <cstddef>
#include <vector>

#include "AAX_SPlugInChunk.h"

namespace murvhost {

// Memory for one AAX_SPlugInChunk: the header and room for `capacity` data
// bytes, zeroed, aligned for the header.
class ChunkBuffer {
public:
  explicit ChunkBuffer(size_t capacity);
  // A chunk holding the bytes, with fSize and fChunkID set.
  static ChunkBuffer WithData(AAX_CTypeID chunkID, const std::vector<char>& data);

  AAX_SPlugInChunk* Get() { return reinterpret_cast<AAX_SPlugInChunk*>(mStorage.data()); }
  const AAX_SPlugInChunk* Get() const {
    return reinterpret_cast<const AAX_SPlugInChunk*>(mStorage.data());
  }
  size_t Capacity() const { return mCapacity; }
  // The data bytes that fSize announces, or none when fSize is negative or
  // exceeds the capacity.
  bool Data(std::vector<char>* out) const;

private:
  size_t mCapacity;
  std::vector<std::max_align_t> mStorage;
};

} // namespace murvhost
