/*
 * Declares three wrappers: a property map, a component descriptor that owns the property maps it
 * creates, and an effect descriptor that owns the component descriptors and property maps it
 * creates. Host pointers are stored as given at construction and are never deleted or replaced.
 * Owned wrappers are destroyed with their owner, so pointers returned by the New methods become
 * invalid at that point.
 */
#pragma once

#include <memory>
#include <vector>

#include "AAX_IACFDescription.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"

// Plug-in-side wrappers of the host's description objects; each forwards to
// the host object it wraps. A wrapper without a host object answers
// AAX_ERROR_NULL_OBJECT. Objects handed in (components, property maps) are
// translated to their host objects through GetHostInterface().

class AAX_VPropertyMap : public AAX_IPropertyMap {
public:
  // A null host map is allowed; every call then answers AAX_ERROR_NULL_OBJECT, or 0 from
  // GetProperty.
  explicit AAX_VPropertyMap(AAX_IACFPropertyMap* inHostMap) : mHostMap(inHostMap) {}
  AAX_Result AddProperty(AAX_EProperty inProperty, AAX_CPropertyValue inValue) override;
  AAX_Result RemoveProperty(AAX_EProperty inProperty) override;
  AAX_CBoolean GetProperty(AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const override;
  // The descriptors call this to translate a map handed to them into the host map they forward.
  AAX_IACFPropertyMap* GetHostInterface() const override { return mHostMap; }

private:
  AAX_IACFPropertyMap* mHostMap;
};

class AAX_VComponentDescriptor : public AAX_IComponentDescriptor {
public:
  explicit AAX_VComponentDescriptor(AAX_IACFComponentDescriptor* inHostComponent)
      : mHost(inHostComponent) {}
  ~AAX_VComponentDescriptor() override;

  using AAX_IComponentDescriptor::AddProcessProc_Native;

  AAX_Result Clear() override;
  AAX_Result AddAudioIn(AAX_CFieldIndex inFieldIndex) override;
  AAX_Result AddAudioOut(AAX_CFieldIndex inFieldIndex) override;
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex inFieldIndex) override;
  AAX_Result AddSampleRate(AAX_CFieldIndex inFieldIndex) override;
  AAX_Result AddClock(AAX_CFieldIndex inFieldIndex) override;
  AAX_Result AddSideChainIn(AAX_CFieldIndex inFieldIndex) override;
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex inFieldIndex, int32_t inStemFormat,
                              const char* inName) override;
  AAX_Result AddMeters(AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs,
                       uint32_t inMeterCount) override;
  AAX_Result AddMIDINode(AAX_CFieldIndex inFieldIndex, AAX_EMIDINodeType inNodeType,
                         const char* inNodeName, uint32_t inChannelMask) override;
  AAX_Result AddPrivateData(AAX_CFieldIndex inFieldIndex, int32_t inDataSize,
                            uint32_t inOptions) override;
  AAX_Result AddDataInPort(AAX_CFieldIndex inFieldIndex, uint32_t inPacketSize,
                           AAX_EDataInPortType inPortType) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result AddProcessProc_Native(AAX_CProcessProc inProcessProc, AAX_IPropertyMap* inProperties,
                                   AAX_CInstanceInitProc inInstanceInitProc,
                                   AAX_CBackgroundProc inBackgroundProc) override;
  // AAX_VEffectDescriptor::AddComponent reads this and forwards the host object rather than the
  // wrapper.
  AAX_IACFComponentDescriptor* GetHostInterface() const override { return mHost; }

private:
  AAX_IACFComponentDescriptor* mHost;
  // Holds the maps made by NewPropertyMap. Because the vector stores unique_ptr, each wrapper
  // keeps its address as the vector grows, so returned pointers stay valid until this descriptor
  // is destroyed.
  std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};

class AAX_VEffectDescriptor : public AAX_IEffectDescriptor {
public:
  explicit AAX_VEffectDescriptor(AAX_IACFEffectDescriptor* inHostDescriptor)
      : mHost(inHostDescriptor) {}
  ~AAX_VEffectDescriptor() override;

  AAX_IComponentDescriptor* NewComponentDescriptor() override;
  AAX_Result AddComponent(AAX_IComponentDescriptor* inComponent) override;
  AAX_Result AddName(const char* inName) override;
  AAX_Result AddCategory(uint32_t inCategory) override;
  AAX_Result AddProcPtr(void* inProcPtr, AAX_CProcPtrID inProcID) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result SetProperties(AAX_IPropertyMap* inProperties) override;
  AAX_Result AddMeterDescription(AAX_CTypeID inMeterID, const char* inMeterName,
                                 AAX_IPropertyMap* inProperties) override;
  AAX_IACFEffectDescriptor* GetHostInterface() const override { return mHost; }

private:
  AAX_IACFEffectDescriptor* mHost;
  // Holds the components made by NewComponentDescriptor, each with its own property maps; all are
  // destroyed together with this effect descriptor.
  std::vector<std::unique_ptr<AAX_VComponentDescriptor>> mComponents;
  // Holds the maps made by this effect's own NewPropertyMap, kept apart from the maps owned by its
  // components.
  std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
