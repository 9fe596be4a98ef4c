/*
 * Adapts the host's description collection to AAX_ICollection for one registration. Each call
 * checks for null and forwards to the host object. Descriptors and property maps from the host are
 * wrapped in AAX_V objects that this collection owns, so the pointers handed out live as long as
 * the collection. Objects handed back are unwrapped through GetHostInterface before they reach the
 * host.
 */
#include "AAX_VCollection.h"

#include "AAX_Errors.h"
#include "AAX_IACFDescription.h"
#include "AAX_IACFHost.h"
#include "AAX_VDescriptors.h"

AAX_VCollection::AAX_VCollection(AAX_IACFHost* inHost)
    : mHostCollection(inHost ? inHost->GetDescriptionCollection() : nullptr) {}

AAX_VCollection::~AAX_VCollection() = default;

AAX_IEffectDescriptor* AAX_VCollection::NewDescriptor() {
  AAX_IACFEffectDescriptor* hostDescriptor =
      mHostCollection ? mHostCollection->NewDescriptor() : nullptr;
  if (!hostDescriptor) return nullptr;
  // The vector holds unique_ptrs, so later push_backs move only the pointers and the descriptor
  // returned here keeps its address.
  mDescriptors.push_back(std::make_unique<AAX_VEffectDescriptor>(hostDescriptor));
  return mDescriptors.back().get();
}

AAX_Result AAX_VCollection::AddEffect(const char* inEffectID, AAX_IEffectDescriptor* inDescriptor) {
  AAX_IACFEffectDescriptor* hostDescriptor =
      inDescriptor ? inDescriptor->GetHostInterface() : nullptr;
  // A descriptor whose GetHostInterface gives null is refused like a null descriptor.
  if (!mHostCollection || !inEffectID || !hostDescriptor) return AAX_ERROR_NULL_OBJECT;
  return mHostCollection->AddEffect(inEffectID, hostDescriptor);
}

AAX_Result AAX_VCollection::AddPackageName(const char* inName) {
  if (!mHostCollection || !inName) return AAX_ERROR_NULL_OBJECT;
  return mHostCollection->AddPackageName(inName);
}

AAX_Result AAX_VCollection::SetManufacturerName(const char* inName) {
  if (!mHostCollection || !inName) return AAX_ERROR_NULL_OBJECT;
  return mHostCollection->SetManufacturerName(inName);
}

AAX_Result AAX_VCollection::SetPackageVersion(uint32_t inVersion) {
  return mHostCollection ? mHostCollection->SetPackageVersion(inVersion) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VCollection::NewPropertyMap() {
  AAX_IACFPropertyMap* hostMap = mHostCollection ? mHostCollection->NewPropertyMap() : nullptr;
  if (!hostMap) return nullptr;
  mPropertyMaps.push_back(std::make_unique<AAX_VPropertyMap>(hostMap));
  return mPropertyMaps.back().get();
}

AAX_Result AAX_VCollection::SetProperties(AAX_IPropertyMap* inProperties) {
  AAX_IACFPropertyMap* hostMap = inProperties ? inProperties->GetHostInterface() : nullptr;
  // A map without a host object is refused, as a null map is.
  if (!mHostCollection || !hostMap) return AAX_ERROR_NULL_OBJECT;
  return mHostCollection->SetProperties(hostMap);
}

AAX_IACFPluginDefinition* AAX_VCollection::GetPluginDefinition() const {
  return mHostCollection ? mHostCollection->GetPluginDefinition() : nullptr;
}
