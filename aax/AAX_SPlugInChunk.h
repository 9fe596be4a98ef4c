#pragma once

#include <cstddef>
#include <cstdint>

#include "AAX.h"

// A chunk of an instance's state, as the host stores it in its documents: a
// header and fSize bytes of data right behind it. The host allocates
// AAX_kPlugInChunkHeaderSize + size bytes. A plug-in handing a chunk out writes
// fSize and fData; the other header fields are the host's.
struct AAX_SPlugInChunk {
  int32_t fSize; // bytes of fData, the header not included
  int32_t fVersion;
  AAX_CTypeID fManID;
  AAX_CTypeID fProdID;
  AAX_CTypeID fPlugID;
  AAX_CTypeID fChunkID;
  unsigned char fName[32];
  char fData[1]; // really fSize bytes
};

constexpr size_t AAX_kPlugInChunkHeaderSize = offsetof(AAX_SPlugInChunk, fData);
