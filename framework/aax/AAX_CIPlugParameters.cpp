/*
 * Maps channel counts to AAX stem formats and fills each component instance's private-data block
 * with a pointer back to its parameters object, which the render callback reads. Resets of every
 * other field go to the SDK base.
 */
#include "AAX_CIPlugParameters.h"

#include <cstring>

namespace iplug {

AAX_EStemFormat AAX_StemFormatForChannels(int channels) {
  switch (channels) {
  case 1:
    return AAX_eStemFormat_Mono;
  case 2:
    return AAX_eStemFormat_Stereo;
  case 3:
    return AAX_eStemFormat_LCR;
  case 4:
    return AAX_eStemFormat_Ambi_1_ACN;
  case 5:
    return AAX_eStemFormat_5_0;
  case 6:
    return AAX_eStemFormat_5_1;
  case 7:
    return AAX_eStemFormat_7_0_DTS;
  case 8:
    return AAX_eStemFormat_7_1_DTS;
  case 9:
    return AAX_eStemFormat_Ambi_2_ACN;
  case 10:
    return AAX_eStemFormat_7_1_2;
  case 16:
    return AAX_eStemFormat_Ambi_3_ACN;
  default:
    return AAX_eStemFormat_None;
  }
}

AAX_Result AAX_CIPlugParameters::ResetFieldData(AAX_CFieldIndex inFieldIndex, void* ioData,
                                                uint32_t inDataSize) const {
  if (inFieldIndex != AAX_FIELD_INDEX(AAX_SIPlugRenderInfo, mPrivateData))
    return AAX_CEffectParameters::ResetFieldData(inFieldIndex, ioData, inDataSize);
  if (!ioData) return AAX_ERROR_NULL_OBJECT;
  // The block must hold at least the pointer; a smaller size is refused before anything is
  // written.
  if (inDataSize < sizeof(AAX_SIPlugPrivateData)) return AAX_ERROR_INVALID_ARGUMENT;
  // The host owns the block; the callback only reads the instance back.
  std::memset(ioData, 0, inDataSize);
  auto* privateData = static_cast<AAX_SIPlugPrivateData*>(ioData);
  // The const_cast is needed because this override is const while the stored pointer is not.
  privateData->mParameters = const_cast<AAX_CIPlugParameters*>(this);
  return AAX_SUCCESS;
}

} // namespace iplug
