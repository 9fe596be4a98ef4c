/*
 * Implements the plug-in-side description wrappers. Each method checks its wrapper's host object
 * and any pointer arguments, then forwards the call unchanged and returns the host's result.
 * NewPropertyMap and NewComponentDescriptor ask the host for the object first and wrap and store
 * it only after that succeeds, so a host that returns null leaves nothing stored. Maps and
 * components passed back in are turned into host objects through HostMapOf or GetHostInterface
 * before forwarding.
 */
#include "AAX_VDescriptors.h"

#include "AAX_Errors.h"

namespace {

// Null in gives null out. Callers therefore also test the argument itself, to tell "no map passed"
// apart from "a map with no host object".
AAX_IACFPropertyMap* HostMapOf(AAX_IPropertyMap* map) {
  return map ? map->GetHostInterface() : nullptr;
}

} // namespace

// Property map

AAX_Result AAX_VPropertyMap::AddProperty(AAX_EProperty inProperty, AAX_CPropertyValue inValue) {
  return mHostMap ? mHostMap->AddProperty(inProperty, inValue) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::RemoveProperty(AAX_EProperty inProperty) {
  return mHostMap ? mHostMap->RemoveProperty(inProperty) : AAX_ERROR_NULL_OBJECT;
}

AAX_CBoolean AAX_VPropertyMap::GetProperty(AAX_EProperty inProperty,
                                           AAX_CPropertyValue* outValue) const {
  // Returns 0 without touching outValue when either the host map or outValue is null. A false
  // result alone therefore does not prove the property is absent.
  return mHostMap && outValue ? mHostMap->GetProperty(inProperty, outValue) : 0;
}

// Component descriptor

AAX_VComponentDescriptor::~AAX_VComponentDescriptor() = default;

// Only the host descriptor is cleared; the wrappers already stored in mPropertyMaps stay and keep
// their addresses.
AAX_Result AAX_VComponentDescriptor::Clear() {
  return mHost ? mHost->Clear() : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioIn(AAX_CFieldIndex inFieldIndex) {
  return mHost ? mHost->AddAudioIn(inFieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioOut(AAX_CFieldIndex inFieldIndex) {
  return mHost ? mHost->AddAudioOut(inFieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex inFieldIndex) {
  return mHost ? mHost->AddAudioBufferLength(inFieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddSampleRate(AAX_CFieldIndex inFieldIndex) {
  return mHost ? mHost->AddSampleRate(inFieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddClock(AAX_CFieldIndex inFieldIndex) {
  return mHost ? mHost->AddClock(inFieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddSideChainIn(AAX_CFieldIndex inFieldIndex) {
  return mHost ? mHost->AddSideChainIn(inFieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAuxOutputStem(AAX_CFieldIndex inFieldIndex,
                                                      int32_t inStemFormat, const char* inName) {
  if (!mHost || !inName) return AAX_ERROR_NULL_OBJECT;
  return mHost->AddAuxOutputStem(inFieldIndex, inStemFormat, inName);
}

AAX_Result AAX_VComponentDescriptor::AddMeters(AAX_CFieldIndex inFieldIndex,
                                               const AAX_CTypeID* inMeterIDs,
                                               uint32_t inMeterCount) {
  // A null meter array is accepted only with a count of 0. For example, count 3 with null IDs
  // returns AAX_ERROR_NULL_OBJECT before the host is called, while count 0 with null IDs is
  // forwarded.
  if (!mHost || (inMeterCount > 0 && !inMeterIDs)) return AAX_ERROR_NULL_OBJECT;
  return mHost->AddMeters(inFieldIndex, inMeterIDs, inMeterCount);
}

AAX_Result AAX_VComponentDescriptor::AddMIDINode(AAX_CFieldIndex inFieldIndex,
                                                 AAX_EMIDINodeType inNodeType,
                                                 const char* inNodeName, uint32_t inChannelMask) {
  if (!mHost || !inNodeName) return AAX_ERROR_NULL_OBJECT;
  return mHost->AddMIDINode(inFieldIndex, inNodeType, inNodeName, inChannelMask);
}

AAX_Result AAX_VComponentDescriptor::AddPrivateData(AAX_CFieldIndex inFieldIndex,
                                                    int32_t inDataSize, uint32_t inOptions) {
  return mHost ? mHost->AddPrivateData(inFieldIndex, inDataSize, inOptions) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddDataInPort(AAX_CFieldIndex inFieldIndex,
                                                   uint32_t inPacketSize,
                                                   AAX_EDataInPortType inPortType) {
  return mHost ? mHost->AddDataInPort(inFieldIndex, inPacketSize, inPortType)
               : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VComponentDescriptor::NewPropertyMap() {
  AAX_IACFPropertyMap* hostMap = mHost ? mHost->NewPropertyMap() : nullptr;
  if (!hostMap) return nullptr;
  // The wrapper lives in this descriptor's vector, so the returned pointer stays valid as long as
  // this component descriptor does. The caller must not delete it.
  mPropertyMaps.push_back(std::make_unique<AAX_VPropertyMap>(hostMap));
  return mPropertyMaps.back().get();
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc inProcessProc,
                                                           AAX_IPropertyMap* inProperties,
                                                           AAX_CInstanceInitProc inInstanceInitProc,
                                                           AAX_CBackgroundProc inBackgroundProc) {
  if (!mHost || !inProcessProc) return AAX_ERROR_NULL_OBJECT;
  AAX_IACFPropertyMap* hostMap = HostMapOf(inProperties);
  // Properties are optional: a null map is forwarded as a null host map. A non-null map whose host
  // object is null is refused rather than silently dropped.
  if (inProperties && !hostMap) return AAX_ERROR_NULL_OBJECT;
  return mHost->AddProcessProc_Native(inProcessProc, hostMap, inInstanceInitProc, inBackgroundProc);
}

// Effect descriptor

AAX_VEffectDescriptor::~AAX_VEffectDescriptor() = default;

AAX_IComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor() {
  AAX_IACFComponentDescriptor* hostComponent = mHost ? mHost->NewComponentDescriptor() : nullptr;
  if (!hostComponent) return nullptr;
  mComponents.push_back(std::make_unique<AAX_VComponentDescriptor>(hostComponent));
  return mComponents.back().get();
}

AAX_Result AAX_VEffectDescriptor::AddComponent(AAX_IComponentDescriptor* inComponent) {
  AAX_IACFComponentDescriptor* hostComponent =
      inComponent ? inComponent->GetHostInterface() : nullptr;
  // Any AAX_IComponentDescriptor with a host object is accepted, not only one from this
  // descriptor's NewComponentDescriptor. Only the host object is forwarded, and ownership of the
  // wrapper does not change.
  if (!mHost || !hostComponent) return AAX_ERROR_NULL_OBJECT;
  return mHost->AddComponent(hostComponent);
}

AAX_Result AAX_VEffectDescriptor::AddName(const char* inName) {
  if (!mHost || !inName) return AAX_ERROR_NULL_OBJECT;
  return mHost->AddName(inName);
}

AAX_Result AAX_VEffectDescriptor::AddCategory(uint32_t inCategory) {
  return mHost ? mHost->AddCategory(inCategory) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddProcPtr(void* inProcPtr, AAX_CProcPtrID inProcID) {
  if (!mHost || !inProcPtr) return AAX_ERROR_NULL_OBJECT;
  return mHost->AddProcPtr(inProcPtr, inProcID);
}

AAX_IPropertyMap* AAX_VEffectDescriptor::NewPropertyMap() {
  AAX_IACFPropertyMap* hostMap = mHost ? mHost->NewPropertyMap() : nullptr;
  if (!hostMap) return nullptr;
  mPropertyMaps.push_back(std::make_unique<AAX_VPropertyMap>(hostMap));
  return mPropertyMaps.back().get();
}

AAX_Result AAX_VEffectDescriptor::SetProperties(AAX_IPropertyMap* inProperties) {
  AAX_IACFPropertyMap* hostMap = HostMapOf(inProperties);
  // Unlike AddProcessProc_Native, a null map is an error here, since there is nothing to set.
  if (!mHost || !hostMap) return AAX_ERROR_NULL_OBJECT;
  return mHost->SetProperties(hostMap);
}

AAX_Result AAX_VEffectDescriptor::AddMeterDescription(AAX_CTypeID inMeterID,
                                                      const char* inMeterName,
                                                      AAX_IPropertyMap* inProperties) {
  AAX_IACFPropertyMap* hostMap = HostMapOf(inProperties);
  // Follows the same optional-map rule as AddProcessProc_Native: null properties pass through as
  // null, but a map lacking a host object fails.
  if (!mHost || !inMeterName || (inProperties && !hostMap)) return AAX_ERROR_NULL_OBJECT;
  return mHost->AddMeterDescription(inMeterID, inMeterName, hostMap);
}
