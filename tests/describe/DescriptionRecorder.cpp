/*
 * Fakes of the AAX description objects that write each call into one shared Recorder and store the
 * values passed in, for tests to inspect. Every recorded call first goes through Recorder::Enter,
 * which can answer with a failure code; the object's state changes only when that answer is
 * AAX_SUCCESS. The collection, effect and components own, through unique_ptr, every descriptor and
 * property map they create and hand out raw pointers to them. Add calls match the pointers they
 * receive against those owned objects. RecordingHost installs itself as the library's host
 * services while it lives and collects traces and assertion reports.
 */
#include "DescriptionRecorder.h"

#include <cstdio>

#include "AAX_CHostServices.h"
#include "AAX_Errors.h"

namespace murvtest {

namespace {

// The 16-byte buffer holds "0x", eight digits and the terminator, 11 bytes in all; 255 becomes
// "0x000000FF".
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

std::string Text(const char* text) {
  // Null becomes "(null)", so building a log line or a stored name never makes a std::string from
  // a null pointer.
  return text ? text : "(null)";
}

} // namespace

AAX_Result Recorder::Enter(const std::string& call, const std::string& method) {
  // The call is logged before the failures are checked, so calls made to fail still show in
  // Calls().
  mCalls.push_back(call);
  const int count = ++mCounts[method];
  // The first matching failure wins. With {"AddName", code, 2}, the first AddName counts 1 and
  // succeeds, the second counts 2 and fails, and the third succeeds. Occurrence 0 fails every call
  // of that name.
  for (const Failure& failure : mFailures) {
    if (failure.method == method && (failure.occurrence == 0 || failure.occurrence == count))
      return failure.code;
  }
  return AAX_SUCCESS;
}

// Property map

AAX_Result RecordingPropertyMap::AddProperty(AAX_EProperty inProperty, AAX_CPropertyValue inValue) {
  if (AAX_Result r = mRecorder.Enter("AddProperty(" + std::to_string(inProperty) + ", " +
                                         Hex(static_cast<uint32_t>(inValue)) + ")",
                                     "AddProperty"))
    return r;
  // A repeated id overwrites the earlier value; on failure the map is left as it was.
  values[inProperty] = inValue;
  return AAX_SUCCESS;
}

AAX_Result RecordingPropertyMap::RemoveProperty(AAX_EProperty inProperty) {
  if (AAX_Result r =
          mRecorder.Enter("RemoveProperty(" + std::to_string(inProperty) + ")", "RemoveProperty"))
    return r;
  values.erase(inProperty);
  return AAX_SUCCESS;
}

AAX_CBoolean RecordingPropertyMap::GetProperty(AAX_EProperty inProperty,
                                               AAX_CPropertyValue* outValue) const {
  const auto found = values.find(inProperty);
  // A lookup is not logged or counted and cannot be made to fail; it answers 0 for a missing id or
  // a null outValue.
  if (found == values.end() || !outValue) return 0;
  *outValue = found->second;
  return 1;
}

// Component

AAX_Result RecordingComponent::Field(const std::string& kind, RecordedField field,
                                     const std::string& details) {
  // For AudioIn at index 3 the log line is "AddAudioIn(3)", and the failure key is "Add" + kind,
  // here "AddAudioIn".
  if (AAX_Result r = mRecorder.Enter(
          "Add" + kind + "(" + std::to_string(field.index) + details + ")", "Add" + kind))
    return r;
  fields.push_back(std::move(field));
  return AAX_SUCCESS;
}

std::vector<RecordedField> RecordingComponent::FieldsOf(const std::string& kind) const {
  std::vector<RecordedField> found;
  for (const RecordedField& field : fields)
    if (field.kind == kind) found.push_back(field);
  return found;
}

AAX_Result RecordingComponent::Clear() {
  if (AAX_Result r = mRecorder.Enter("Clear()", "Clear")) return r;
  // Only the fields, render callback and captured properties are reset; maps made by
  // NewPropertyMap stay owned in mMaps.
  fields.clear();
  processProc = nullptr;
  properties.clear();
  return AAX_SUCCESS;
}

AAX_Result RecordingComponent::AddAuxOutputStem(AAX_CFieldIndex i, int32_t inStemFormat,
                                                const char* inName) {
  RecordedField field = MakeField("AuxOutputStem", i);
  field.name = Text(inName);
  field.value = static_cast<uint32_t>(inStemFormat);
  return Field("AuxOutputStem", field,
               ", " + Hex(static_cast<uint32_t>(inStemFormat)) + ", " + field.name);
}

AAX_Result RecordingComponent::AddMeters(AAX_CFieldIndex i, const AAX_CTypeID* inMeterIDs,
                                         uint32_t inMeterCount) {
  (void)inMeterIDs;
  RecordedField field = MakeField("Meters", i);
  field.value = inMeterCount;
  return Field("Meters", field, ", " + std::to_string(inMeterCount));
}

AAX_Result RecordingComponent::AddMIDINode(AAX_CFieldIndex i, AAX_EMIDINodeType inNodeType,
                                           const char* inNodeName, uint32_t inChannelMask) {
  RecordedField field = MakeField("MIDINode", i);
  field.name = Text(inNodeName);
  field.value = inChannelMask;
  field.nodeType = inNodeType;
  return Field("MIDINode", field,
               ", " + std::to_string(inNodeType) + ", " + field.name + ", " + Hex(inChannelMask));
}

AAX_Result RecordingComponent::AddPrivateData(AAX_CFieldIndex i, int32_t inDataSize,
                                              uint32_t inOptions) {
  (void)inOptions;
  RecordedField field = MakeField("PrivateData", i);
  field.value = static_cast<uint32_t>(inDataSize);
  return Field("PrivateData", field, ", " + std::to_string(inDataSize));
}

AAX_Result RecordingComponent::AddDataInPort(AAX_CFieldIndex i, uint32_t inPacketSize,
                                             AAX_EDataInPortType inPortType) {
  (void)inPortType;
  RecordedField field = MakeField("DataInPort", i);
  field.value = inPacketSize;
  return Field("DataInPort", field, ", " + std::to_string(inPacketSize));
}

AAX_IPropertyMap* RecordingComponent::NewPropertyMap() {
  // A failing New* call returns null and makes nothing, so later calls get no map to fill.
  if (mRecorder.Enter("NewPropertyMap()", "NewPropertyMap")) return nullptr;
  mMaps.push_back(std::make_unique<RecordingPropertyMap>(mRecorder));
  return mMaps.back().get();
}

AAX_Result RecordingComponent::AddProcessProc_Native(AAX_CProcessProc inProcessProc,
                                                     AAX_IPropertyMap* inProperties,
                                                     AAX_CInstanceInitProc, AAX_CBackgroundProc) {
  if (AAX_Result r = mRecorder.Enter("AddProcessProc_Native()", "AddProcessProc_Native")) return r;
  processProc = inProcessProc;
  properties.clear();
  // The values are copied now: properties added to the map afterwards are not seen here. A map
  // that this component did not make leaves properties empty.
  for (const auto& map : mMaps)
    if (map.get() == inProperties) properties = map->values;
  return AAX_SUCCESS;
}

// Effect

AAX_IComponentDescriptor* RecordingEffect::NewComponentDescriptor() {
  if (mRecorder.Enter("NewComponentDescriptor()", "NewComponentDescriptor")) return nullptr;
  mMade.push_back(std::make_unique<RecordingComponent>(mRecorder));
  return mMade.back().get();
}

AAX_Result RecordingEffect::AddComponent(AAX_IComponentDescriptor* inComponent) {
  if (AAX_Result r = mRecorder.Enter("AddComponent()", "AddComponent")) return r;
  // Only descriptors made by this effect are accepted. Null or a pointer from elsewhere is
  // refused, after the call has been logged and counted.
  for (const auto& made : mMade) {
    if (made.get() == inComponent) {
      components.push_back(made.get());
      return AAX_SUCCESS;
    }
  }
  return AAX_ERROR_NULL_OBJECT;
}

AAX_Result RecordingEffect::AddName(const char* inName) {
  if (AAX_Result r = mRecorder.Enter("AddName(" + Text(inName) + ")", "AddName")) return r;
  names.push_back(Text(inName));
  return AAX_SUCCESS;
}

AAX_Result RecordingEffect::AddCategory(uint32_t inCategory) {
  if (AAX_Result r = mRecorder.Enter("AddCategory(" + Hex(inCategory) + ")", "AddCategory"))
    return r;
  categories.push_back(inCategory);
  return AAX_SUCCESS;
}

AAX_Result RecordingEffect::AddProcPtr(void* inProcPtr, AAX_CProcPtrID inProcID) {
  if (AAX_Result r = mRecorder.Enter("AddProcPtr(" + std::to_string(inProcID) + ")", "AddProcPtr"))
    return r;
  // A later pointer for the same id replaces the earlier one.
  procs[inProcID] = inProcPtr;
  return AAX_SUCCESS;
}

AAX_IPropertyMap* RecordingEffect::NewPropertyMap() {
  if (mRecorder.Enter("NewPropertyMap()", "NewPropertyMap")) return nullptr;
  mMaps.push_back(std::make_unique<RecordingPropertyMap>(mRecorder));
  return mMaps.back().get();
}

AAX_Result RecordingEffect::SetProperties(AAX_IPropertyMap*) {
  // Only the call is logged; the map's contents are not kept.
  return mRecorder.Enter("SetProperties()", "SetProperties");
}

AAX_Result RecordingEffect::AddMeterDescription(AAX_CTypeID inMeterID, const char* inMeterName,
                                                AAX_IPropertyMap*) {
  return mRecorder.Enter("AddMeterDescription(" + Hex(inMeterID) + ", " + Text(inMeterName) + ")",
                         "AddMeterDescription");
}

// Collection

AAX_IEffectDescriptor* RecordingCollection::NewDescriptor() {
  if (mRecorder.Enter("NewDescriptor()", "NewDescriptor")) return nullptr;
  mEffects.push_back(std::make_unique<RecordingEffect>(mRecorder));
  return mEffects.back().get();
}

AAX_Result RecordingCollection::AddEffect(const char* inEffectID,
                                          AAX_IEffectDescriptor* inDescriptor) {
  if (AAX_Result r = mRecorder.Enter("AddEffect(" + Text(inEffectID) + ")", "AddEffect")) return r;
  // The descriptor must be the first one NewDescriptor made; any later descriptor is refused.
  if (inDescriptor != Effect()) return AAX_ERROR_NULL_OBJECT;
  effectID = Text(inEffectID);
  effectAdded = true;
  return AAX_SUCCESS;
}

AAX_Result RecordingCollection::AddPackageName(const char* inName) {
  if (AAX_Result r = mRecorder.Enter("AddPackageName(" + Text(inName) + ")", "AddPackageName"))
    return r;
  packageNames.push_back(Text(inName));
  return AAX_SUCCESS;
}

AAX_Result RecordingCollection::SetManufacturerName(const char* inName) {
  // Recorded even when it fails: the description must call it whatever happened before.
  manufacturerSet = true;
  if (AAX_Result r =
          mRecorder.Enter("SetManufacturerName(" + Text(inName) + ")", "SetManufacturerName"))
    return r;
  manufacturerName = Text(inName);
  return AAX_SUCCESS;
}

AAX_Result RecordingCollection::SetPackageVersion(uint32_t inVersion) {
  // Set before Enter for the same reason as the manufacturer name, so a forced failure still
  // counts as the call having been made.
  versionSet = true;
  if (AAX_Result r =
          mRecorder.Enter("SetPackageVersion(" + Hex(inVersion) + ")", "SetPackageVersion"))
    return r;
  packageVersion = inVersion;
  return AAX_SUCCESS;
}

AAX_IPropertyMap* RecordingCollection::NewPropertyMap() {
  if (mRecorder.Enter("NewPropertyMap()", "NewPropertyMap")) return nullptr;
  mMaps.push_back(std::make_unique<RecordingPropertyMap>(mRecorder));
  return mMaps.back().get();
}

AAX_Result RecordingCollection::SetProperties(AAX_IPropertyMap*) {
  return mRecorder.Enter("SetProperties()", "SetProperties");
}

// Host

RecordingHost::RecordingHost() {
  // The library's host-services pointer is replaced by this object until the destructor clears it.
  AAX_CHostServices::Set(this);
}

RecordingHost::~RecordingHost() {
  AAX_CHostServices::Set(nullptr);
}

std::vector<int32_t> RecordingHost::AssertionLines() const {
  std::vector<int32_t> lines;
  for (const AssertionReport& report : assertions)
    lines.push_back(report.line);
  return lines;
}

AAX_Result RecordingHost::Trace(AAX_ETracePriorityHost, const char* inMessage) {
  // The priority is ignored; only the message text is kept, in order.
  traces.push_back(Text(inMessage));
  return AAX_SUCCESS;
}

AAX_Result RecordingHost::HandleAssertFailure(const char* inFile, int32_t inLine,
                                              const char* inCondition, int32_t inFlags) {
  // The report is stored and success is returned, so the code that asserted carries on.
  assertions.push_back({Text(inFile), inLine, Text(inCondition), inFlags});
  return AAX_SUCCESS;
}

} // namespace murvtest
