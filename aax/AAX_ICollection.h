#pragma once

#include "AAX.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"

// What a plug-in module declares when the host registers it: its effects, the
// package names, the manufacturer and the version. The plug-in's
// GetEffectDescriptions receives one for each registration.
class AAX_ICollection {
public:
  virtual ~AAX_ICollection() = default;

  // A new effect descriptor, kept by the collection and released with it; null
  // when the host gives none.
  virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
  // Adds the effect under its identifier (a reverse-domain text).
  virtual AAX_Result AddEffect(const char* inEffectID, AAX_IEffectDescriptor* inDescriptor) = 0;
  virtual AAX_Result AddPackageName(const char* inName) = 0;
  virtual AAX_Result SetManufacturerName(const char* inName) = 0;
  // Major number in bits 16 and up, minor in bits 8 to 15, patch in bits 0 to 7.
  virtual AAX_Result SetPackageVersion(uint32_t inVersion) = 0;
  // A new, empty property map owned by the collection (null if the host gives none).
  virtual AAX_IPropertyMap* NewPropertyMap() = 0;
  virtual AAX_Result SetProperties(AAX_IPropertyMap* inProperties) = 0;
};
