// The instance's stored state as the AAX host sees it: one chunk, tagged with
// the product code, holding what SerializeState writes (by default every
// parameter's value as an 8-byte double, in index order).
#include <cstdio>
#include <cstring>

#include "AAX_SPlugInChunk.h"
#include "IPlugAAX.h"

namespace iplug {

namespace {

// The chunk's tag is the product code.
AAX_CTypeID StateChunkID(const IPluginBase& plug) {
  return static_cast<AAX_CTypeID>(plug.GetUniqueID());
}

} // namespace

AAX_Result IPlugAAX::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const {
  if (!chunkID) return AAX_ERROR_NULL_OBJECT;
  if (index != 0) {
    *chunkID = 0;
    return AAX_ERROR_INVALID_CHUNK_INDEX;
  }
  *chunkID = StateChunkID(*this);
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const {
  if (!size) return AAX_ERROR_NULL_OBJECT;
  *size = 0;
  if (chunkID != StateChunkID(*this)) return AAX_ERROR_INVALID_CHUNK_ID;
  // Serialised anew on every call: nothing is kept for GetChunk.
  IByteChunk chunk;
  if (!SerializeState(chunk)) return AAX_ERROR_INVALID_CHUNK_ID;
  *size = static_cast<uint32_t>(chunk.Size());
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const {
  if (chunkID != StateChunkID(*this)) return AAX_ERROR_INVALID_CHUNK_ID;
  if (!chunk) return AAX_ERROR_NULL_OBJECT;
  IByteChunk state;
  // A state that cannot be written leaves the host's record as it was.
  if (!SerializeState(state)) return AAX_ERROR_INVALID_CHUNK_ID;
  chunk->fSize = state.Size();
  if (state.Size() > 0)
    std::memcpy(chunk->fData, state.GetData(), static_cast<size_t>(state.Size()));
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) {
  if (chunkID != StateChunkID(*this)) return AAX_ERROR_INVALID_CHUNK_ID;
  if (!chunk) return AAX_ERROR_NULL_OBJECT;

  IByteChunk state;
  const int size = chunk->fSize > 0 ? chunk->fSize : 0; // a negative size is an empty chunk
  // Without a copy of the data nothing can be restored; change nothing then.
  if (size > 0 && state.PutBytes(chunk->fData, size) == 0) return AAX_ERROR_OUT_OF_MEMORY;

  // Reads the values, steps and clamps them, and calls OnParamChange for all.
  UnserializeState(state, 0);

  // The host learns the restored values. Before EffectInit there are no host
  // parameters; the calls then find none, and their answers do not matter.
  for (int i = 0; i < NParams(); ++i) {
    char identifier[16];
    std::snprintf(identifier, sizeof identifier, "%d", i + 1);
    AAX_CEffectParameters::SetParameterNormalizedValue(identifier, GetParam(i)->GetNormalized());
  }

  OnRestoreState();
  IncrementChangeCount();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::CompareActiveChunk(const AAX_SPlugInChunk* chunk,
                                        AAX_CBoolean* isEqual) const {
  if (!chunk || !isEqual) return AAX_ERROR_NULL_OBJECT;
  // A chunk of another kind holds nothing of ours to tell apart.
  if (chunk->fChunkID != StateChunkID(*this)) {
    *isEqual = 1;
    return AAX_SUCCESS;
  }
  if (chunk->fSize < 8 * NParams()) {
    *isEqual = 0;
    return AAX_SUCCESS;
  }
  // Read in place; trailing bytes are ignored.
  *isEqual = CompareState(reinterpret_cast<const uint8_t*>(chunk->fData), 0) ? 1 : 0;
  return AAX_SUCCESS;
}

} // namespace iplug
