#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AAX_IACFDescription.h"
#include "host/Description.h"

namespace murvhost {

// How the host's description objects answer, for trying out a plug-in's
// handling of failures. By default every call succeeds.
struct RegistrationOptions {
  // Calls that answer the given code instead of recording, by method name
  // ("AddName", "AddAudioIn", "AddEffect", ...); every call of that name fails.
  std::map<std::string, AAX_Result> failingCalls;
  // NewDescriptor gives null.
  bool giveNoDescriptor = false;
  // GetPluginDefinition gives null.
  bool giveNoDefinition = false;
};

class RecordingPropertyMap;
class RecordingComponent;
class RecordingEffect;

// The host's collection for one registration: records every declaration.
class RecordingCollection : public AAX_IACFCollection {
public:
  explicit RecordingCollection(RegistrationOptions options = {});
  ~RecordingCollection() override;

  AAX_IACFEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* inEffectID, AAX_IACFEffectDescriptor* inDescriptor) override;
  AAX_Result AddPackageName(const char* inName) override;
  AAX_Result SetManufacturerName(const char* inName) override;
  AAX_Result SetPackageVersion(uint32_t inVersion) override;
  AAX_IACFPropertyMap* NewPropertyMap() override;
  AAX_Result SetProperties(AAX_IACFPropertyMap* inProperties) override;
  AAX_IACFPluginDefinition* GetPluginDefinition() override;

  // The declarations so far, with the added effects in AddEffect order.
  PluginDescription Description() const;

  // Shared by the description objects of this collection.
  AAX_Result Enter(const std::string& call, const std::string& method);
  RecordingPropertyMap* MakePropertyMap();
  RecordingPropertyMap* FindPropertyMap(AAX_IACFPropertyMap* map) const;
  RecordingComponent* MakeComponent();
  RecordingComponent* FindComponent(AAX_IACFComponentDescriptor* component) const;

private:
  class Definition : public AAX_IACFPluginDefinition {};

  RegistrationOptions mOptions;
  PluginDescription mDescription; // all but the effects
  std::vector<std::unique_ptr<RecordingEffect>> mDescriptors;
  std::vector<std::unique_ptr<RecordingComponent>> mComponents;
  std::vector<std::unique_ptr<RecordingPropertyMap>> mPropertyMaps;
  std::vector<RecordingEffect*> mAddedEffects;
  Definition mDefinition;
};

} // namespace murvhost
