/*
 * Records, without carrying anything out, every declaration a plug-in makes while it registers.
 * The collection hands out effect descriptors, component descriptors and property maps, and each
 * of them logs its calls through the collection's Enter, which can answer a configured failure
 * instead of doing the work. Every object the collection makes is owned by one of its vectors of
 * unique pointers, so the raw pointers the plug-in holds stay valid for the collection's lifetime.
 * A non-null pointer the plug-in hands back is looked up among those owned objects, and one that
 * is not found is refused with AAX_ERROR_NULL_OBJECT. Descriptions are built on demand from
 * copies, with each effect's components taken as they stand at that moment.
 */
#include "host/RecordingCollection.h"

#include <algorithm>
#include <cstdio>

#include "AAX_Errors.h"

namespace murvhost {

namespace {

// Eight upper-case hex digits after 0x, e.g. 5 gives "0x00000005"; the 16-byte buffer holds those
// 10 characters and the terminator.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// Turns a null C string into an empty one, so logs and records never build a std::string from
// null.
std::string Text(const char* text) {
  return text ? text : "";
}

// Only kind and index are set here; each caller fills the members its kind uses.
FieldRecord MakeField(FieldKind kind, AAX_CFieldIndex index) {
  FieldRecord field;
  field.kind = kind;
  field.index = index;
  return field;
}

} // namespace

// Keeps one entry per property in the order of first addition; the owning collection logs each
// change and may refuse it.
class RecordingPropertyMap : public AAX_IACFPropertyMap {
public:
  explicit RecordingPropertyMap(RecordingCollection& owner) : mOwner(owner) {}

  // Adding a property that is already present replaces its value where it stands. A refused call
  // changes nothing.
  AAX_Result AddProperty(AAX_EProperty inProperty, AAX_CPropertyValue inValue) override {
    if (AAX_Result r = mOwner.Enter("AddProperty(" + std::to_string(inProperty) + ", " +
                                        std::to_string(inValue) + ")",
                                    "AddProperty"))
      return r;
    for (auto& entry : mProperties) {
      if (entry.first == inProperty) {
        entry.second = inValue;
        return AAX_SUCCESS;
      }
    }
    mProperties.emplace_back(inProperty, inValue);
    return AAX_SUCCESS;
  }

  AAX_Result RemoveProperty(AAX_EProperty inProperty) override {
    if (AAX_Result r =
            mOwner.Enter("RemoveProperty(" + std::to_string(inProperty) + ")", "RemoveProperty"))
      return r;
    // Removes every entry for the property; removing an absent property still succeeds.
    std::erase_if(mProperties, [&](const auto& entry) { return entry.first == inProperty; });
    return AAX_SUCCESS;
  }

  // Not logged, so the failure list cannot refuse it. It answers 0 without writing when the
  // property is absent or outValue is null.
  AAX_CBoolean GetProperty(AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const override {
    const auto value = FindProperty(mProperties, inProperty);
    if (!value || !outValue) return 0;
    *outValue = *value;
    return 1;
  }

  const PropertyList& Properties() const { return mProperties; }

private:
  RecordingCollection& mOwner;
  PropertyList mProperties;
};

// Records fields in call order, plus the native render callback with a copy of its property list.
class RecordingComponent : public AAX_IACFComponentDescriptor {
public:
  explicit RecordingComponent(RecordingCollection& owner) : mOwner(owner) {}

  // Resets the whole record, so fields and callbacks recorded before the Clear are dropped.
  AAX_Result Clear() override {
    if (AAX_Result r = mOwner.Enter("Clear()", "Clear")) return r;
    mRecord = ComponentRecord{};
    return AAX_SUCCESS;
  }
  AAX_Result AddAudioIn(AAX_CFieldIndex i) override {
    return AddField("AddAudioIn", MakeField(FieldKind::AudioIn, i));
  }
  AAX_Result AddAudioOut(AAX_CFieldIndex i) override {
    return AddField("AddAudioOut", MakeField(FieldKind::AudioOut, i));
  }
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex i) override {
    return AddField("AddAudioBufferLength", MakeField(FieldKind::AudioBufferLength, i));
  }
  AAX_Result AddSampleRate(AAX_CFieldIndex i) override {
    return AddField("AddSampleRate", MakeField(FieldKind::SampleRate, i));
  }
  AAX_Result AddClock(AAX_CFieldIndex i) override {
    return AddField("AddClock", MakeField(FieldKind::Clock, i));
  }
  AAX_Result AddSideChainIn(AAX_CFieldIndex i) override {
    return AddField("AddSideChainIn", MakeField(FieldKind::SideChainIn, i));
  }
  // The stem format is logged as the hex of its bits.
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex i, int32_t inStemFormat,
                              const char* inName) override {
    FieldRecord field = MakeField(FieldKind::AuxOutputStem, i);
    field.stemFormat = inStemFormat;
    field.name = Text(inName);
    return AddField("AddAuxOutputStem", field,
                    ", " + Hex(static_cast<uint32_t>(inStemFormat)) + ", " + field.name);
  }
  AAX_Result AddMeters(AAX_CFieldIndex i, const AAX_CTypeID* inMeterIDs,
                       uint32_t inMeterCount) override {
    FieldRecord field = MakeField(FieldKind::Meters, i);
    // With null meter IDs the field keeps an empty list, though the count is still logged.
    if (inMeterIDs) field.meterIDs.assign(inMeterIDs, inMeterIDs + inMeterCount);
    return AddField("AddMeters", field, ", " + std::to_string(inMeterCount));
  }
  AAX_Result AddMIDINode(AAX_CFieldIndex i, AAX_EMIDINodeType inNodeType, const char* inNodeName,
                         uint32_t inChannelMask) override {
    FieldRecord field = MakeField(FieldKind::MIDINode, i);
    field.nodeType = inNodeType;
    field.name = Text(inNodeName);
    field.channelMask = inChannelMask;
    return AddField("AddMIDINode", field,
                    ", " + std::to_string(inNodeType) + ", " + field.name + ", " +
                        Hex(inChannelMask));
  }
  // A negative size returns before AddField, so that call is neither logged nor counted toward the
  // configured failures.
  AAX_Result AddPrivateData(AAX_CFieldIndex i, int32_t inDataSize, uint32_t inOptions) override {
    FieldRecord field = MakeField(FieldKind::PrivateData, i);
    field.dataSize = inDataSize;
    field.options = inOptions;
    if (inDataSize < 0) return AAX_ERROR_INVALID_ARGUMENT;
    return AddField("AddPrivateData", field, ", " + std::to_string(inDataSize));
  }
  AAX_Result AddDataInPort(AAX_CFieldIndex i, uint32_t inPacketSize,
                           AAX_EDataInPortType inPortType) override {
    FieldRecord field = MakeField(FieldKind::DataInPort, i);
    // The packet size and the port type reuse the record's dataSize and options members.
    field.dataSize = static_cast<int32_t>(inPacketSize);
    field.options = static_cast<uint32_t>(inPortType);
    return AddField("AddDataInPort", field, ", " + std::to_string(inPacketSize));
  }
  // A failing call gives null rather than a code. The map belongs to the collection, not to this
  // component.
  AAX_IACFPropertyMap* NewPropertyMap() override {
    if (mOwner.Enter("NewPropertyMap()", "NewPropertyMap")) return nullptr;
    return mOwner.MakePropertyMap();
  }
  AAX_Result AddProcessProc_Native(AAX_CProcessProc inProcessProc,
                                   AAX_IACFPropertyMap* inProperties,
                                   AAX_CInstanceInitProc inInstanceInitProc,
                                   AAX_CBackgroundProc inBackgroundProc) override {
    if (AAX_Result r = mOwner.Enter("AddProcessProc_Native()", "AddProcessProc_Native")) return r;
    // Null properties are allowed and record an empty list. A null callback, or a non-null map
    // this collection did not make, is refused.
    RecordingPropertyMap* map = mOwner.FindPropertyMap(inProperties);
    if (!inProcessProc || (inProperties && !map)) return AAX_ERROR_NULL_OBJECT;
    mRecord.processProc = inProcessProc;
    mRecord.instanceInitProc = inInstanceInitProc;
    mRecord.backgroundProc = inBackgroundProc;
    // The properties are copied now, so later AddProperty calls on the same map do not reach this
    // record.
    mRecord.properties = map ? map->Properties() : PropertyList{};
    return AAX_SUCCESS;
  }

  const ComponentRecord& Record() const { return mRecord; }

private:
  // Logs "Method(index, details)"; e.g. AddMeters on field 2 with 4 meters logs "AddMeters(2, 4)".
  // A negative index is refused only after it has been logged.
  AAX_Result AddField(const char* method, const FieldRecord& field,
                      const std::string& details = "") {
    if (AAX_Result r = mOwner.Enter(
            std::string(method) + "(" + std::to_string(field.index) + details + ")", method))
      return r;
    if (field.index < 0) return AAX_ERROR_PORT_ID_OUT_OF_RANGE;
    mRecord.fields.push_back(field);
    return AAX_SUCCESS;
  }

  RecordingCollection& mOwner;
  ComponentRecord mRecord;
};

// Keeps its own record and pointers to components in AddComponent order; the components themselves
// are owned by the collection.
class RecordingEffect : public AAX_IACFEffectDescriptor {
public:
  explicit RecordingEffect(RecordingCollection& owner) : mOwner(owner) {}

  AAX_IACFComponentDescriptor* NewComponentDescriptor() override {
    if (mOwner.Enter("NewComponentDescriptor()", "NewComponentDescriptor")) return nullptr;
    return mOwner.MakeComponent();
  }
  AAX_Result AddComponent(AAX_IACFComponentDescriptor* inComponent) override {
    if (AAX_Result r = mOwner.Enter("AddComponent()", "AddComponent")) return r;
    // Accepts any component made through this collection, whichever descriptor made it. Adding the
    // same component twice lists it twice.
    RecordingComponent* component = mOwner.FindComponent(inComponent);
    if (!component) return AAX_ERROR_NULL_OBJECT;
    mComponents.push_back(component);
    return AAX_SUCCESS;
  }
  AAX_Result AddName(const char* inName) override {
    if (AAX_Result r = mOwner.Enter("AddName(" + Text(inName) + ")", "AddName")) return r;
    mRecord.names.push_back(Text(inName));
    return AAX_SUCCESS;
  }
  AAX_Result AddCategory(uint32_t inCategory) override {
    if (AAX_Result r = mOwner.Enter("AddCategory(" + Hex(inCategory) + ")", "AddCategory"))
      return r;
    mRecord.categories.push_back(inCategory);
    return AAX_SUCCESS;
  }
  AAX_Result AddProcPtr(void* inProcPtr, AAX_CProcPtrID inProcID) override {
    if (AAX_Result r = mOwner.Enter("AddProcPtr(" + std::to_string(inProcID) + ")", "AddProcPtr"))
      return r;
    if (!inProcPtr) return AAX_ERROR_NULL_OBJECT;
    // Stored by ID, so a later pointer for the same ID replaces the earlier one.
    mRecord.procs[inProcID] = inProcPtr;
    return AAX_SUCCESS;
  }
  AAX_IACFPropertyMap* NewPropertyMap() override {
    if (mOwner.Enter("NewPropertyMap()", "NewPropertyMap")) return nullptr;
    return mOwner.MakePropertyMap();
  }
  AAX_Result SetProperties(AAX_IACFPropertyMap* inProperties) override {
    if (AAX_Result r = mOwner.Enter("SetProperties()", "SetProperties")) return r;
    RecordingPropertyMap* map = mOwner.FindPropertyMap(inProperties);
    // Unlike the component's callback call, a null map is refused here.
    if (!map) return AAX_ERROR_NULL_OBJECT;
    mRecord.properties = map->Properties();
    return AAX_SUCCESS;
  }
  AAX_Result AddMeterDescription(AAX_CTypeID inMeterID, const char* inMeterName,
                                 AAX_IACFPropertyMap* inProperties) override {
    if (AAX_Result r = mOwner.Enter("AddMeterDescription(" + AAX_FourCCText(inMeterID) + ", " +
                                        Text(inMeterName) + ")",
                                    "AddMeterDescription"))
      return r;
    RecordingPropertyMap* map = mOwner.FindPropertyMap(inProperties);
    // A null map is allowed and gives the meter an empty property list.
    if (inProperties && !map) return AAX_ERROR_NULL_OBJECT;
    mRecord.meters.push_back(
        MeterRecord{inMeterID, Text(inMeterName), map ? map->Properties() : PropertyList{}});
    return AAX_SUCCESS;
  }

  // The record with the components as they stand now.
  EffectRecord Record() const {
    // A copy, so the returned record does not follow later calls.
    EffectRecord record = mRecord;
    for (const RecordingComponent* component : mComponents)
      record.components.push_back(component->Record());
    return record;
  }
  // Set only by AddEffect; a non-empty ID marks the descriptor as already added.
  void SetEffectID(const std::string& id) { mRecord.effectID = id; }
  const std::string& EffectID() const { return mRecord.effectID; }

private:
  RecordingCollection& mOwner;
  EffectRecord mRecord;
  std::vector<RecordingComponent*> mComponents;
};

RecordingCollection::RecordingCollection(RegistrationOptions options)
    : mOptions(std::move(options)) {}

// Defined here, where the recording classes are complete, because the unique pointers in the
// header can only delete complete types.
RecordingCollection::~RecordingCollection() = default;

// Every call is logged first, even one about to fail. Counts are kept per method name across all
// objects of the collection, so the NewPropertyMap calls of the collection, the effects and the
// components share one count. With a failure {"AddName", occurrence 2}, the first AddName counts 1
// and succeeds, the second counts 2 and answers the failure's result, and the third succeeds.
// Occurrence 0 fails every call of that name. When several failures match, the first in the list
// answers.
AAX_Result RecordingCollection::Enter(const std::string& call, const std::string& method) {
  mDescription.calls.push_back(call);
  if (mOptions.failures.empty()) return AAX_SUCCESS;
  const int occurrence = ++mCallCounts[method];
  for (const CallFailure& failure : mOptions.failures) {
    if (failure.method == method && (failure.occurrence == 0 || failure.occurrence == occurrence))
      return failure.result;
  }
  return AAX_SUCCESS;
}

RecordingPropertyMap* RecordingCollection::MakePropertyMap() {
  // The vector holds unique pointers, so the map does not move when the vector grows and the
  // pointer returned stays valid.
  mPropertyMaps.push_back(std::make_unique<RecordingPropertyMap>(*this));
  return mPropertyMaps.back().get();
}

// Compares identities only: a null pointer, or one made elsewhere, gives null.
RecordingPropertyMap* RecordingCollection::FindPropertyMap(AAX_IACFPropertyMap* map) const {
  for (const auto& own : mPropertyMaps) {
    if (own.get() == map) return own.get();
  }
  return nullptr;
}

RecordingComponent* RecordingCollection::MakeComponent() {
  mComponents.push_back(std::make_unique<RecordingComponent>(*this));
  return mComponents.back().get();
}

RecordingComponent*
RecordingCollection::FindComponent(AAX_IACFComponentDescriptor* component) const {
  for (const auto& own : mComponents) {
    if (own.get() == component) return own.get();
  }
  return nullptr;
}

AAX_IACFEffectDescriptor* RecordingCollection::NewDescriptor() {
  // A failing call makes no descriptor.
  if (Enter("NewDescriptor()", "NewDescriptor")) return nullptr;
  mDescriptors.push_back(std::make_unique<RecordingEffect>(*this));
  return mDescriptors.back().get();
}

AAX_Result RecordingCollection::AddEffect(const char* inEffectID,
                                          AAX_IACFEffectDescriptor* inDescriptor) {
  // Checks run in order. The descriptor must be this collection's and the ID non-null, the
  // descriptor must not be added yet, and the ID must be unused and non-empty. E.g. adding A as
  // "x" succeeds, then B as "x" gives AAX_ERROR_DUPLICATE_EFFECT_ID, and A again as "y" gives
  // AAX_ERROR_INVALID_ARGUMENT.
  if (AAX_Result r = Enter("AddEffect(" + Text(inEffectID) + ")", "AddEffect")) return r;
  RecordingEffect* effect = nullptr;
  for (const auto& own : mDescriptors) {
    if (own.get() == inDescriptor) effect = own.get();
  }
  if (!effect || !inEffectID) return AAX_ERROR_NULL_OBJECT;
  if (!effect->EffectID().empty())
    return AAX_ERROR_INVALID_ARGUMENT; // this descriptor was added already
  for (const RecordingEffect* added : mAddedEffects) {
    if (added->EffectID() == inEffectID) return AAX_ERROR_DUPLICATE_EFFECT_ID;
  }
  // Added IDs are never empty, so an empty ID passes the duplicate check and is refused here.
  if (*inEffectID == '\0') return AAX_ERROR_INVALID_ARGUMENT;
  effect->SetEffectID(inEffectID);
  mAddedEffects.push_back(effect);
  return AAX_SUCCESS;
}

AAX_Result RecordingCollection::AddPackageName(const char* inName) {
  if (AAX_Result r = Enter("AddPackageName(" + Text(inName) + ")", "AddPackageName")) return r;
  // Names accumulate in call order, and repeats are kept.
  mDescription.packageNames.push_back(Text(inName));
  return AAX_SUCCESS;
}

AAX_Result RecordingCollection::SetManufacturerName(const char* inName) {
  if (AAX_Result r = Enter("SetManufacturerName(" + Text(inName) + ")", "SetManufacturerName"))
    return r;
  // A later call overwrites the earlier name.
  mDescription.manufacturerName = Text(inName);
  return AAX_SUCCESS;
}

AAX_Result RecordingCollection::SetPackageVersion(uint32_t inVersion) {
  if (AAX_Result r = Enter("SetPackageVersion(" + Hex(inVersion) + ")", "SetPackageVersion"))
    return r;
  mDescription.packageVersion = inVersion;
  return AAX_SUCCESS;
}

AAX_IACFPropertyMap* RecordingCollection::NewPropertyMap() {
  if (Enter("NewPropertyMap()", "NewPropertyMap")) return nullptr;
  return MakePropertyMap();
}

AAX_Result RecordingCollection::SetProperties(AAX_IACFPropertyMap* inProperties) {
  if (AAX_Result r = Enter("SetProperties()", "SetProperties")) return r;
  RecordingPropertyMap* map = FindPropertyMap(inProperties);
  if (!map) return AAX_ERROR_NULL_OBJECT;
  mDescription.properties = map->Properties();
  return AAX_SUCCESS;
}

AAX_IACFPluginDefinition* RecordingCollection::GetPluginDefinition() {
  // Not logged, and the failure list never refuses it.
  return mOptions.giveNoDefinition ? nullptr : &mDefinition;
}

PluginDescription RecordingCollection::Description() const {
  // Descriptors that were never added are left out; Descriptors lists those as well.
  PluginDescription description = mDescription;
  for (const RecordingEffect* effect : mAddedEffects)
    description.effects.push_back(effect->Record());
  return description;
}

std::vector<EffectRecord> RecordingCollection::Descriptors() const {
  std::vector<EffectRecord> records;
  for (const auto& effect : mDescriptors)
    records.push_back(effect->Record());
  return records;
}

} // namespace murvhost
