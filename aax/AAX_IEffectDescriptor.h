#pragma once

#include "AAX.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IPropertyMap.h"

class AAX_IACFEffectDescriptor;

// Describes one effect: its names, category, processing components and creation
// functions. Created by AAX_ICollection::NewDescriptor and owned by the collection.
class AAX_IEffectDescriptor {
public:
  virtual ~AAX_IEffectDescriptor() = default;

  // A new component descriptor owned by this descriptor (null if the host gives none).
  virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
  // Adds a component made by NewComponentDescriptor of this descriptor.
  virtual AAX_Result AddComponent(AAX_IComponentDescriptor* inComponent) = 0;

  // Names, longest first; the host picks one that fits.
  virtual AAX_Result AddName(const char* inName) = 0;
  virtual AAX_Result AddCategory(uint32_t inCategory) = 0;
  // A creation function (see AAX_EProcPtrID for the kinds and their types).
  virtual AAX_Result AddProcPtr(void* inProcPtr, AAX_CProcPtrID inProcID) = 0;

  // A new, empty property map owned by this descriptor (null if the host gives none).
  virtual AAX_IPropertyMap* NewPropertyMap() = 0;
  // Effect-wide properties.
  virtual AAX_Result SetProperties(AAX_IPropertyMap* inProperties) = 0;
  virtual AAX_Result AddMeterDescription(AAX_CTypeID inMeterID, const char* inMeterName,
                                         AAX_IPropertyMap* inProperties) = 0;

  // The host's object behind this descriptor.
  virtual AAX_IACFEffectDescriptor* GetHostInterface() const = 0;
};
