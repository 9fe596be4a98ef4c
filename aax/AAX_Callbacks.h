#pragma once

#include <cstddef>

#include "AAX.h"

// Render context. For each instance of a processing component the host builds
// one context: an array of pointer-sized fields, addressed by AAX_CFieldIndex.
// A plug-in usually describes it as a struct made only of pointers and names
// its fields with AAX_FIELD_INDEX. The host fills every field that the
// component declared:
//
//   AddAudioIn / AddAudioOut   float* const*   one 32-bit float buffer per channel
//                                             of the input / output stem
//   AddAudioBufferLength       int32_t*        frames in this render call
//   AddSampleRate              AAX_CSampleRate*
//   AddClock                   AAX_CTimestamp* samples rendered before this call
//   AddSideChainIn             int32_t*        side-chain channel index
//   AddAuxOutputStem           float* const*   one buffer per channel of the stem
//   AddMeters                  float*          one value per meter
//   AddMIDINode                AAX_IMIDINode*  (the transport node's GetTransport())
//   AddPrivateData             void*           a zeroed block of the declared size,
//                                             handed to ResetFieldData of the
//                                             instance's effect parameters
//   AddDataInPort              void*           the last packet posted to the port
//
// The host allocates at least AAX_kMinimumContextFields fields; fields that the
// component did not declare hold null.
constexpr AAX_CFieldIndex AAX_kMinimumContextFields = 64;

#define AAX_FIELD_INDEX(aContextType, aMember)                                                     \
  static_cast<AAX_CFieldIndex>(offsetof(aContextType, aMember) / sizeof(void*))

// Native render callback. The host passes the contexts of the instances to
// render, [inInstancesBegin, inInstancesEnd); each element points at one
// instance's context.
typedef void (*AAX_CProcessProc)(void* const inInstancesBegin[], const void* inInstancesEnd);

enum AAX_EComponentInstanceInitAction : int32_t {
  AAX_eComponentInstanceInitAction_AddingNewInstance = 0,
  AAX_eComponentInstanceInitAction_RemovingInstance = 1,
  AAX_eComponentInstanceInitAction_ResetInstance = 2,
};

// Optional: called with an instance's context when the host adds or removes it.
typedef int32_t (*AAX_CInstanceInitProc)(const void* inInstanceContext,
                                         AAX_EComponentInstanceInitAction inAction);
// Optional: called by the host from time to time outside rendering.
typedef int32_t (*AAX_CBackgroundProc)();

enum AAX_EMIDINodeType : int32_t {
  AAX_eMIDINodeType_LocalInput = 0,
  AAX_eMIDINodeType_LocalOutput = 1,
  AAX_eMIDINodeType_Global = 2,
  AAX_eMIDINodeType_Transport = 3,
};

enum AAX_EPrivateDataOptions : uint32_t {
  AAX_ePrivateDataOptions_DefaultOptions = 0,
};

enum AAX_EDataInPortType : int32_t {
  AAX_eDataInPortType_Buffered = 0,
  AAX_eDataInPortType_Unbuffered = 1,
};
