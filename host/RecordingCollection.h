#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AAX_Errors.h"
#include "AAX_IACFDescription.h"
#include "host/Description.h"

namespace murvhost {

// A call the host's description objects log but answer with a failure code
// instead of carrying it out, for trying out a plug-in's handling of failures.
struct CallFailure {
  std::string method;              // "AddName", "AddAudioIn", "NewDescriptor", ...
  AAX_Result result = AAX_SUCCESS; // non-zero; a failing New* call gives null
  int occurrence = 0; // 1: only the first call of that name fails, 2: the second, ...; 0: all
};

// How the host's description objects answer. By default every call succeeds.
struct RegistrationOptions {
  // Every call is logged, then looked up here; the first match answers.
  std::vector<CallFailure> failures;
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
  // Every descriptor made so far, in NewDescriptor order, whether added or not.
  std::vector<EffectRecord> Descriptors() const;
  const std::vector<std::string>& Calls() const { return mDescription.calls; }

  // Shared by the description objects of this collection.
  AAX_Result Enter(const std::string& call, const std::string& method);
  RecordingPropertyMap* MakePropertyMap();
  RecordingPropertyMap* FindPropertyMap(AAX_IACFPropertyMap* map) const;
  RecordingComponent* MakeComponent();
  RecordingComponent* FindComponent(AAX_IACFComponentDescriptor* component) const;

private:
  class Definition : public AAX_IACFPluginDefinition {};

  RegistrationOptions mOptions;
  std::map<std::string, int> mCallCounts; // by method, counted while failures are set
  PluginDescription mDescription;         // all but the effects
  std::vector<std::unique_ptr<RecordingEffect>> mDescriptors;
  std::vector<std::unique_ptr<RecordingComponent>> mComponents;
  std::vector<std::unique_ptr<RecordingPropertyMap>> mPropertyMaps;
  std::vector<RecordingEffect*> mAddedEffects;
  Definition mDefinition;
};

} // namespace murvhost
