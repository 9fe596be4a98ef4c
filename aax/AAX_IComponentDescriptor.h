#pragma once

#include "AAX.h"
#include "AAX_Callbacks.h"
#include "AAX_IPropertyMap.h"
#include "AAX_StemFormats.h"

class AAX_IACFComponentDescriptor;

// Describes one processing component (one channel configuration): the fields of
// its render context (see AAX_Callbacks.h) and its render callback with its
// properties. Created by AAX_IEffectDescriptor::NewComponentDescriptor and owned
// by that descriptor.
class AAX_IComponentDescriptor {
public:
  virtual ~AAX_IComponentDescriptor() = default;

  // Forgets everything declared so far.
  virtual AAX_Result Clear() = 0;

  virtual AAX_Result AddAudioIn(AAX_CFieldIndex inFieldIndex) = 0;
  virtual AAX_Result AddAudioOut(AAX_CFieldIndex inFieldIndex) = 0;
  virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex inFieldIndex) = 0;
  virtual AAX_Result AddSampleRate(AAX_CFieldIndex inFieldIndex) = 0;
  virtual AAX_Result AddClock(AAX_CFieldIndex inFieldIndex) = 0;
  virtual AAX_Result AddSideChainIn(AAX_CFieldIndex inFieldIndex) = 0;
  virtual AAX_Result AddAuxOutputStem(AAX_CFieldIndex inFieldIndex, int32_t inStemFormat,
                                      const char* inName) = 0;
  virtual AAX_Result AddMeters(AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs,
                               uint32_t inMeterCount) = 0;
  virtual AAX_Result AddMIDINode(AAX_CFieldIndex inFieldIndex, AAX_EMIDINodeType inNodeType,
                                 const char* inNodeName, uint32_t inChannelMask) = 0;
  virtual AAX_Result
  AddPrivateData(AAX_CFieldIndex inFieldIndex, int32_t inDataSize,
                 uint32_t inOptions = AAX_ePrivateDataOptions_DefaultOptions) = 0;
  virtual AAX_Result
  AddDataInPort(AAX_CFieldIndex inFieldIndex, uint32_t inPacketSize,
                AAX_EDataInPortType inPortType = AAX_eDataInPortType_Buffered) = 0;

  // A new, empty property map owned by this descriptor (null if the host gives none).
  virtual AAX_IPropertyMap* NewPropertyMap() = 0;

  // The native render callback with the component's properties (stem formats,
  // codes, latency, ...). inProperties must come from a NewPropertyMap of this
  // library.
  virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc inProcessProc,
                                           AAX_IPropertyMap* inProperties,
                                           AAX_CInstanceInitProc inInstanceInitProc = nullptr,
                                           AAX_CBackgroundProc inBackgroundProc = nullptr) = 0;

  // Accepts a callback whose context parameter is the plug-in's own context
  // struct: void Render(MyContext* const inInstancesBegin[], const void* inInstancesEnd).
  template <typename ContextT>
  AAX_Result AddProcessProc_Native(void (*inProcessProc)(ContextT* const inInstancesBegin[],
                                                         const void* inInstancesEnd),
                                   AAX_IPropertyMap* inProperties,
                                   AAX_CInstanceInitProc inInstanceInitProc = nullptr,
                                   AAX_CBackgroundProc inBackgroundProc = nullptr) {
    return AddProcessProc_Native(reinterpret_cast<AAX_CProcessProc>(inProcessProc), inProperties,
                                 inInstanceInitProc, inBackgroundProc);
  }

  // The host's object behind this descriptor.
  virtual AAX_IACFComponentDescriptor* GetHostInterface() const = 0;
};
