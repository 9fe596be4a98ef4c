#pragma once

#include "AAX.h"
#include "AAX_Callbacks.h"
#include "AAX_Properties.h"

// The host's side of the description. The host implements these interfaces and
// records what the plug-in declares; the library's AAX_V* classes wrap them in
// the plug-in-facing AAX_ICollection family. Every object that a New* call
// returns belongs to the host and lives at least until registration ends.

class AAX_IACFPropertyMap {
public:
  virtual ~AAX_IACFPropertyMap() = default;
  virtual AAX_Result AddProperty(AAX_EProperty inProperty, AAX_CPropertyValue inValue) = 0;
  virtual AAX_Result RemoveProperty(AAX_EProperty inProperty) = 0;
  virtual AAX_CBoolean GetProperty(AAX_EProperty inProperty,
                                   AAX_CPropertyValue* outValue) const = 0;
};

class AAX_IACFComponentDescriptor {
public:
  virtual ~AAX_IACFComponentDescriptor() = default;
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
  virtual AAX_Result AddPrivateData(AAX_CFieldIndex inFieldIndex, int32_t inDataSize,
                                    uint32_t inOptions) = 0;
  virtual AAX_Result AddDataInPort(AAX_CFieldIndex inFieldIndex, uint32_t inPacketSize,
                                   AAX_EDataInPortType inPortType) = 0;
  virtual AAX_IACFPropertyMap* NewPropertyMap() = 0;
  // inProperties may be null (no properties).
  virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc inProcessProc,
                                           AAX_IACFPropertyMap* inProperties,
                                           AAX_CInstanceInitProc inInstanceInitProc,
                                           AAX_CBackgroundProc inBackgroundProc) = 0;
};

class AAX_IACFEffectDescriptor {
public:
  virtual ~AAX_IACFEffectDescriptor() = default;
  virtual AAX_IACFComponentDescriptor* NewComponentDescriptor() = 0;
  virtual AAX_Result AddComponent(AAX_IACFComponentDescriptor* inComponent) = 0;
  virtual AAX_Result AddName(const char* inName) = 0;
  virtual AAX_Result AddCategory(uint32_t inCategory) = 0;
  virtual AAX_Result AddProcPtr(void* inProcPtr, AAX_CProcPtrID inProcID) = 0;
  virtual AAX_IACFPropertyMap* NewPropertyMap() = 0;
  virtual AAX_Result SetProperties(AAX_IACFPropertyMap* inProperties) = 0;
  virtual AAX_Result AddMeterDescription(AAX_CTypeID inMeterID, const char* inMeterName,
                                         AAX_IACFPropertyMap* inProperties) = 0;
};

// What a successful registration hands back to the host: the host's own record
// of the declarations, which the collection produces. Opaque to the plug-in.
class AAX_IACFPluginDefinition {
public:
  virtual ~AAX_IACFPluginDefinition() = default;
};

class AAX_IACFCollection {
public:
  virtual ~AAX_IACFCollection() = default;
  virtual AAX_IACFEffectDescriptor* NewDescriptor() = 0;
  virtual AAX_Result AddEffect(const char* inEffectID, AAX_IACFEffectDescriptor* inDescriptor) = 0;
  virtual AAX_Result AddPackageName(const char* inName) = 0;
  virtual AAX_Result SetManufacturerName(const char* inName) = 0;
  virtual AAX_Result SetPackageVersion(uint32_t inVersion) = 0;
  virtual AAX_IACFPropertyMap* NewPropertyMap() = 0;
  virtual AAX_Result SetProperties(AAX_IACFPropertyMap* inProperties) = 0;
  // The definition built from everything declared; null when there is none.
  virtual AAX_IACFPluginDefinition* GetPluginDefinition() = 0;
};
