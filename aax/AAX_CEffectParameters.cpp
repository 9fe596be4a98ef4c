/*
 * Implements the default effect-parameter behaviour by answering host queries from the parameter
 * manager: the getters check their output pointer first (AAX_ERROR_NULL_OBJECT), then the
 * parameter lookup. Host updates flow through UpdateParameterNormalizedValue, which changes the
 * parameter, marks it in the packet dispatcher for the next GenerateCoefficients and raises the
 * change count. State is saved and restored through one chunk, built by SerializeParameters and
 * parsed back by SetChunk in the same identifier-plus-little-endian-double layout. Initialize must
 * come before parameter calls, since parameters are only added in EffectInit.
 */
#include "AAX_CEffectParameters.h"

#include <cstring>
#include <limits>
#include <vector>

namespace {

// The default chunk: per parameter, its identifier with a terminating zero and
// its normalised value as a little-endian 64-bit double.
std::vector<char> SerializeParameters(const AAX_CParameterManager& manager) {
  // Built fresh on each call; parameters "gain" at 0.5 and "mix" at 1.0 give 5 + 8 + 4 + 8 = 25
  // bytes.
  std::vector<char> bytes;
  for (int32_t i = 0; i < manager.NumParameters(); ++i) {
    const AAX_IParameter* parameter = manager.GetParameter(i);
    const char* identifier = parameter->Identifier();
    // The +1 copies the terminating zero, which SetChunk uses to find where the identifier ends
    // and the value begins.
    bytes.insert(bytes.end(), identifier, identifier + std::strlen(identifier) + 1);
    const double value = parameter->GetNormalizedValue();
    // The double's bits are copied into an integer and emitted lowest byte first, so the layout
    // does not follow the machine's byte order; 0.5 becomes 00 00 00 00 00 00 E0 3F.
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int b = 0; b < 8; ++b)
      bytes.push_back(static_cast<char>((bits >> (8 * b)) & 0xFF));
  }
  return bytes;
}

// A zero or negative fSize counts as no data, so SetChunk reads nothing and CompareActiveChunk
// only matches an empty serialisation.
size_t ChunkDataSize(const AAX_SPlugInChunk& chunk) {
  return chunk.fSize > 0 ? static_cast<size_t>(chunk.fSize) : 0;
}

} // namespace

AAX_CEffectParameters::AAX_CEffectParameters() = default;

AAX_CEffectParameters::~AAX_CEffectParameters() = default;

AAX_Result AAX_CEffectParameters::Initialize(AAX_IController* inController,
                                             AAX_IAutomationDelegate* inAutomationDelegate) {
  if (!inController) return AAX_ERROR_NULL_OBJECT;
  // Initialised again (a host that changes the rate, say): start over as after
  // Uninitialize, so that the parameters are registered anew instead of being
  // refused as duplicates.
  if (mController) Uninitialize();
  // The delegate reaches the manager before EffectInit runs, so the manager already holds it when
  // EffectInit adds parameters.
  mController = inController;
  mAutomationDelegate = inAutomationDelegate;
  mParameterManager.Initialize(inAutomationDelegate);
  return EffectInit();
}

AAX_Result AAX_CEffectParameters::Uninitialize() {
  // The manager is also reset to a null delegate, matching the cleared mAutomationDelegate below.
  mParameterManager.RemoveAllParameters();
  mParameterManager.Initialize(nullptr);
  mAutomationDelegate = nullptr;
  mController = nullptr;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* outNumParameters) const {
  if (!outNumParameters) return AAX_ERROR_NULL_OBJECT;
  *outNumParameters = mParameterManager.NumParameters();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(std::string* outIdentifier) const {
  if (!outIdentifier) return AAX_ERROR_NULL_OBJECT;
  outIdentifier->clear();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID inIdentifier,
                                                    int32_t* outIndex) const {
  if (!outIndex) return AAX_ERROR_NULL_OBJECT;
  // The manager signals an unknown identifier with a negative index; outIndex is then left
  // untouched.
  const int32_t index = mParameterManager.GetParameterIndex(inIdentifier);
  if (index < 0) return AAX_ERROR_INVALID_PARAMETER_ID;
  *outIndex = index;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t inIndex,
                                                          std::string* outIdentifier) const {
  if (!outIdentifier) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameter(inIndex);
  // A null parameter from the manager is reported as a bad index, and outIdentifier keeps its
  // previous text.
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_INDEX;
  *outIdentifier = parameter->Identifier();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID inIdentifier,
                                                   std::string* outName) const {
  if (!outName) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  *outName = parameter->Name();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID inIdentifier,
                                                            AAX_CBoolean* outAutomatable) const {
  if (!outAutomatable) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  *outAutomatable = parameter->Automatable() ? 1 : 0;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID inIdentifier,
                                                            int32_t* outNumSteps) const {
  if (!outNumSteps) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  *outNumSteps = static_cast<int32_t>(parameter->GetNumberOfSteps());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID inIdentifier,
                                                   AAX_EParameterType* outType) const {
  if (!outType) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  *outType = parameter->GetType();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID inIdentifier,
                                                              double* outValue) const {
  if (!outValue) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  *outValue = parameter->GetNormalizedValue();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID inIdentifier,
                                                                     double* outValue) const {
  if (!outValue) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  *outValue = parameter->GetNormalizedDefaultValue();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID inIdentifier,
                                                          std::string* outText,
                                                          int32_t inMaxLength) const {
  if (!outText) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  // A false result from the parameter's own conversion becomes
  // AAX_ERROR_INVALID_STRING_CONVERSION; what outText holds then is up to the parameter.
  return parameter->GetValueString(inMaxLength, outText) ? AAX_SUCCESS
                                                         : AAX_ERROR_INVALID_STRING_CONVERSION;
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID inIdentifier,
                                                              double inValue, std::string* outText,
                                                              int32_t inMaxLength) const {
  if (!outText) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  return parameter->GetStringFromNormalizedValue(inValue, inMaxLength, outText)
             ? AAX_SUCCESS
             : AAX_ERROR_INVALID_STRING_CONVERSION;
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString(AAX_CParamID inIdentifier,
                                                              double* outValue,
                                                              const std::string& inText) const {
  if (!outValue) return AAX_ERROR_NULL_OBJECT;
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  return parameter->GetNormalizedValueFromString(inText, outValue)
             ? AAX_SUCCESS
             : AAX_ERROR_INVALID_STRING_CONVERSION;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID inIdentifier,
                                                              double inValue) {
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  // Posted to the host, which answers later with an update, or taken at once.
  // Taking it is no host update: the caller already holds the value, so
  // nothing is handed back and the change count stays.
  parameter->SetNormalizedValue(inValue);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID inIdentifier,
                                                                 double inValue,
                                                                 AAX_EUpdateSource) {
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(inIdentifier);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  // The value is applied first, then the identifier is marked so the next GenerateCoefficients
  // hands it on, then the count rises so GetNumberOfChanges reports one more.
  parameter->UpdateNormalizedValue(inValue);
  mPacketDispatcher.SetDirty(inIdentifier);
  IncrementChangeCount();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* outNumChanges) const {
  if (!outNumChanges) return AAX_ERROR_NULL_OBJECT;
  *outNumChanges = mNumPlugInChanges >= 0 ? mNumPlugInChanges : 0;
  return AAX_SUCCESS;
}

void AAX_CEffectParameters::IncrementChangeCount() {
  // Wrapping to 0 at the largest int32_t avoids signed overflow: 2147483647 becomes 0, and a
  // negative count set by a subclass also restarts at 0.
  if (mNumPlugInChanges < 0 || mNumPlugInChanges == std::numeric_limits<int32_t>::max())
    mNumPlugInChanges = 0;
  else
    ++mNumPlugInChanges;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* outNumChunks) const {
  if (!outNumChunks) return AAX_ERROR_NULL_OBJECT;
  *outNumChunks = 1;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t inIndex,
                                                      AAX_CTypeID* outChunkID) const {
  if (!outChunkID) return AAX_ERROR_NULL_OBJECT;
  // Only one chunk exists, so any index other than 0, negative ones included, is rejected.
  if (inIndex != 0) {
    *outChunkID = 0;
    return AAX_ERROR_INVALID_CHUNK_INDEX;
  }
  *outChunkID = AAX_kDefaultChunkID;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID inChunkID, uint32_t* outSize) const {
  if (!outSize) return AAX_ERROR_NULL_OBJECT;
  if (inChunkID != AAX_kDefaultChunkID) {
    *outSize = 0;
    return AAX_ERROR_INVALID_CHUNK_ID;
  }
  *outSize = static_cast<uint32_t>(SerializeParameters(mParameterManager).size());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID inChunkID, AAX_SPlugInChunk* ioChunk) const {
  if (!ioChunk) return AAX_ERROR_NULL_OBJECT;
  if (inChunkID != AAX_kDefaultChunkID) return AAX_ERROR_INVALID_CHUNK_ID;
  const std::vector<char> bytes = SerializeParameters(mParameterManager);
  // Precondition: fData has room for bytes.size() bytes, the size GetChunkSize reports for the
  // same values.
  ioChunk->fSize = static_cast<int32_t>(bytes.size());
  if (!bytes.empty()) std::memcpy(ioChunk->fData, bytes.data(), bytes.size());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID inChunkID, const AAX_SPlugInChunk* inChunk) {
  if (!inChunk) return AAX_ERROR_NULL_OBJECT;
  if (inChunkID != AAX_kDefaultChunkID) return AAX_ERROR_INVALID_CHUNK_ID;
  const char* data = inChunk->fData;
  const size_t size = ChunkDataSize(*inChunk);
  size_t position = 0;
  // Each pass reads one identifier and its value; for a 13-byte chunk holding "gain", a zero and 8
  // value bytes, the zero is found at offset 4, the value starts at 5, and position reaches 13,
  // ending the loop.
  while (position < size) {
    // The search is bounded by the remaining bytes, so an identifier without a terminating zero
    // inside the chunk ends the parse.
    const void* end = std::memchr(data + position, '\0', size - position);
    if (!end) break;
    const size_t idLength = static_cast<size_t>(static_cast<const char*>(end) - (data + position));
    const size_t valueAt = position + idLength + 1;
    // valueAt never exceeds size because the zero lies inside the chunk, so this subtraction
    // cannot wrap; fewer than 8 value bytes is a cut-off tail and ends the parse.
    if (size - valueAt < 8) break;
    uint64_t bits = 0;
    // Bytes are reassembled lowest first, mirroring SerializeParameters.
    for (int b = 0; b < 8; ++b)
      bits |= static_cast<uint64_t>(static_cast<unsigned char>(data[valueAt + b])) << (8 * b);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    const std::string identifier(data + position, idLength);
    // Unknown identifiers are passed over but still consumed; a repeated identifier is applied
    // each time, so its last value stays. The call goes through the virtual update, so overrides
    // see AAX_eUpdateSource_Chunk and each restored value is marked and counted.
    if (mParameterManager.GetParameterByID(identifier.c_str()))
      UpdateParameterNormalizedValue(identifier.c_str(), value, AAX_eUpdateSource_Chunk);
    position = valueAt + 8;
  }
  // Success is returned even when parsing stopped early, with the values read up to that point
  // already applied.
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk* inChunk,
                                                     AAX_CBoolean* outIsEqual) const {
  if (!inChunk || !outIsEqual) return AAX_ERROR_NULL_OBJECT;
  if (inChunk->fChunkID != AAX_kDefaultChunkID) {
    *outIsEqual = 1; // not a chunk of ours: nothing to tell apart
    return AAX_SUCCESS;
  }
  const std::vector<char> bytes = SerializeParameters(mParameterManager);
  *outIsEqual = ChunkDataSize(*inChunk) == bytes.size() &&
                (bytes.empty() || std::memcmp(inChunk->fData, bytes.data(), bytes.size()) == 0);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* ioData,
                                                 uint32_t inDataSize) const {
  if (!ioData) return AAX_ERROR_NULL_OBJECT;
  // The field index is ignored and exactly inDataSize bytes are cleared; the caller's block must
  // be at least that large.
  std::memset(ioData, 0, inDataSize);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GenerateCoefficients() {
  // Marks set by UpdateParameterNormalizedValue since the last call are handed on here.
  mPacketDispatcher.Dispatch();
  return AAX_SUCCESS;
}
