#pragma once

#include "AAX.h"
#include "AAX_Properties.h"

class AAX_IACFPropertyMap;

// A set of (property, value) pairs that describes a component, an effect or a
// meter. Created by NewPropertyMap of a collection, descriptor or component and
// owned by its creator.
class AAX_IPropertyMap {
public:
  virtual ~AAX_IPropertyMap() = default;

  // Sets the property to the value (replacing an earlier value).
  virtual AAX_Result AddProperty(AAX_EProperty inProperty, AAX_CPropertyValue inValue) = 0;
  virtual AAX_Result RemoveProperty(AAX_EProperty inProperty) = 0;
  // True, and the value, when the property is set.
  virtual AAX_CBoolean GetProperty(AAX_EProperty inProperty,
                                   AAX_CPropertyValue* outValue) const = 0;

  // The host's object behind this map.
  virtual AAX_IACFPropertyMap* GetHostInterface() const = 0;
};
