#pragma once

#include "AAX_CIPlugParameters.h"
#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"
#include "IPlugStructs.h"

namespace iplug {

// The plug-in as an AAX effect: the format-independent plug-in, its audio
// processor, and the AAX effect-parameters object through which the host
// reaches it.
class IPlugAAX : public IPlugAPIBase, public IPlugProcessor, public AAX_CIPlugParameters {
public:
  IPlugAAX(const InstanceInfo& info, const Config& config);
  ~IPlugAAX() override;

  // ---- process: host parameters and rendering (IPlugAAX_Params.cpp,
  // IPlugAAX_Render.cpp) ----
  // The host's bypass switch "Master Bypass" has the empty identifier.
  static constexpr AAX_CParamID kMasterBypassID = "";
  // A host change: the host parameter takes the value; for "1" to "N" the
  // plug-in parameter of index id - 1 is set from it, the editor's controls
  // follow and OnParamChange(idx, kHost) runs; then the identifier is marked
  // changed and the change count rises by one. An unknown identifier gives
  // AAX_ERROR_INVALID_PARAMETER_ID, a value that is not a number
  // AAX_ERROR_INVALID_ARGUMENT, and nothing changes.
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID paramID, double normalizedValue,
                                            AAX_EUpdateSource source) override;
  // An editor change: the host parameter with the same identifier gets the
  // normalised value (SetParameterNormalizedValue).
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  // One render call on the audio thread: host bypass or ProcessBlock between
  // widening the host's input and narrowing the output. Allocates only when
  // the host's buffer is longer than every buffer before and than
  // kPreallocatedFrames.
  void RenderAudio(AAX_SIPlugRenderInfo* renderInfo);

protected:
  // Registers "Master Bypass" and one host parameter per plug-in parameter,
  // takes the host's sample rate and channel count, then OnReset().
  AAX_Result EffectInit() override;

private:
  int mHostInputChannels = 0;
  int mHostOutputChannels = 0;

public:
  // ---- end process ----

  // ---- state: the stored-state chunk (IPlugAAX_Chunks.cpp) ----
  // One chunk, tagged with the product code, holding SerializeState's bytes.
  // Index 0 only; any other index: identifier 0, AAX_ERROR_INVALID_CHUNK_INDEX.
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const override;
  // Serialise anew on every call. Other identifiers: AAX_ERROR_INVALID_CHUNK_ID
  // (size 0; GetChunk leaves the record untouched).
  AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const override;
  AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const override;
  // Restores the values (UnserializeState), hands each normalised value to its
  // host parameter, refreshes the editor and raises the change count by one.
  // Other identifiers change nothing: AAX_ERROR_INVALID_CHUNK_ID.
  AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
  // Another identifier counts as equal, fewer bytes than values as different;
  // otherwise CompareState. Changes nothing.
  AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk,
                                AAX_CBoolean* isEqual) const override;
  // ---- end state ----

  // ---- describe: the creation function of the effect (IPlugAAX_Create.cpp) ----
  // Registered with creator id 0: makes the plug-in through MakePlug and hands
  // the host its effect-parameters interface; null when MakePlug made none.
  static AAX_IEffectParameters* Create();
  // ---- end describe ----
};

// Defined by the plug-in: makes one new plug-in object.
IPlugAAX* MakePlug(const InstanceInfo& info);

} // namespace iplug
