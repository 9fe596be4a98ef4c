#pragma once

#include <memory>
#include <vector>

#include "AAX_ICollection.h"

class AAX_IACFHost;
class AAX_IACFCollection;
class AAX_IACFPluginDefinition;
class AAX_VEffectDescriptor;
class AAX_VPropertyMap;

// The plug-in's collection for one registration: wraps the host's collection
// (AAX_IACFHost::GetDescriptionCollection) and forwards every declaration to
// it. Descriptors and property maps it hands out belong to it and go with it.
// Without a host collection NewDescriptor gives null and the other calls
// answer AAX_ERROR_NULL_OBJECT.
class AAX_VCollection : public AAX_ICollection {
public:
  explicit AAX_VCollection(AAX_IACFHost* inHost);
  ~AAX_VCollection() override;

  AAX_IEffectDescriptor* NewDescriptor() override;
  // inDescriptor must come from NewDescriptor of this collection.
  AAX_Result AddEffect(const char* inEffectID, AAX_IEffectDescriptor* inDescriptor) override;
  AAX_Result AddPackageName(const char* inName) override;
  AAX_Result SetManufacturerName(const char* inName) override;
  AAX_Result SetPackageVersion(uint32_t inVersion) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result SetProperties(AAX_IPropertyMap* inProperties) override;

  // The host's definition of everything declared; null when there is none.
  AAX_IACFPluginDefinition* GetPluginDefinition() const;
  AAX_IACFCollection* GetHostInterface() const { return mHostCollection; }

private:
  AAX_IACFCollection* mHostCollection = nullptr;
  std::vector<std::unique_ptr<AAX_VEffectDescriptor>> mDescriptors;
  std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
