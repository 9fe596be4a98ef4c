#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AAX_IACFHost.h"
#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"

// A collection, effect descriptor, component descriptors and property maps that
// record every call the description makes on them, with its values, in one
// log; and a host that records traces and assertion reports. Calls can be made
// to fail with a code of the test's choosing.

namespace murvtest {

struct Failure {
  std::string method;  // "AddName", "AddAudioOut", "NewDescriptor", ...
  AAX_Result code = 0; // the answer; a failing New* call gives null
  int occurrence = 0;  // 1: only the first call of that name fails, 2: the second, ...; 0: all
};

class Recorder {
public:
  explicit Recorder(std::vector<Failure> failures = {}) : mFailures(std::move(failures)) {}
  // Logs `call` and answers the code of a matching failure, else AAX_SUCCESS.
  AAX_Result Enter(const std::string& call, const std::string& method);
  const std::vector<std::string>& Calls() const { return mCalls; }

private:
  std::vector<Failure> mFailures;
  std::map<std::string, int> mCounts;
  std::vector<std::string> mCalls;
};

class RecordingPropertyMap : public AAX_IPropertyMap {
public:
  explicit RecordingPropertyMap(Recorder& recorder) : mRecorder(recorder) {}
  AAX_Result AddProperty(AAX_EProperty inProperty, AAX_CPropertyValue inValue) override;
  AAX_Result RemoveProperty(AAX_EProperty inProperty) override;
  AAX_CBoolean GetProperty(AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const override;
  AAX_IACFPropertyMap* GetHostInterface() const override { return nullptr; }

  std::map<AAX_EProperty, AAX_CPropertyValue> values;

private:
  Recorder& mRecorder;
};

struct RecordedField {
  std::string kind; // method name without "Add": "AudioIn", "MIDINode", ...
  AAX_CFieldIndex index = 0;
  std::string name;      // MIDI nodes, auxiliary outputs
  uint32_t value = 0;    // channel mask, stem format, meter count, data size
  int32_t nodeType = -1; // MIDI nodes
};

inline RecordedField MakeField(const std::string& kind, AAX_CFieldIndex index) {
  RecordedField field;
  field.kind = kind;
  field.index = index;
  return field;
}

class RecordingComponent : public AAX_IComponentDescriptor {
public:
  explicit RecordingComponent(Recorder& recorder) : mRecorder(recorder) {}
  using AAX_IComponentDescriptor::AddProcessProc_Native;

  AAX_Result Clear() override;
  AAX_Result AddAudioIn(AAX_CFieldIndex i) override {
    return Field("AudioIn", MakeField("AudioIn", i));
  }
  AAX_Result AddAudioOut(AAX_CFieldIndex i) override {
    return Field("AudioOut", MakeField("AudioOut", i));
  }
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex i) override {
    return Field("AudioBufferLength", MakeField("AudioBufferLength", i));
  }
  AAX_Result AddSampleRate(AAX_CFieldIndex i) override {
    return Field("SampleRate", MakeField("SampleRate", i));
  }
  AAX_Result AddClock(AAX_CFieldIndex i) override { return Field("Clock", MakeField("Clock", i)); }
  AAX_Result AddSideChainIn(AAX_CFieldIndex i) override {
    return Field("SideChainIn", MakeField("SideChainIn", i));
  }
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex i, int32_t inStemFormat, const char* inName) override;
  AAX_Result AddMeters(AAX_CFieldIndex i, const AAX_CTypeID* inMeterIDs,
                       uint32_t inMeterCount) override;
  AAX_Result AddMIDINode(AAX_CFieldIndex i, AAX_EMIDINodeType inNodeType, const char* inNodeName,
                         uint32_t inChannelMask) override;
  AAX_Result AddPrivateData(AAX_CFieldIndex i, int32_t inDataSize, uint32_t inOptions) override;
  AAX_Result AddDataInPort(AAX_CFieldIndex i, uint32_t inPacketSize,
                           AAX_EDataInPortType inPortType) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result AddProcessProc_Native(AAX_CProcessProc inProcessProc, AAX_IPropertyMap* inProperties,
                                   AAX_CInstanceInitProc inInstanceInitProc,
                                   AAX_CBackgroundProc inBackgroundProc) override;
  AAX_IACFComponentDescriptor* GetHostInterface() const override { return nullptr; }

  std::vector<RecordedField> fields;
  AAX_CProcessProc processProc = nullptr;
  // The properties handed with the render callback, as they stood then.
  std::map<AAX_EProperty, AAX_CPropertyValue> properties;

  // The fields of one kind.
  std::vector<RecordedField> FieldsOf(const std::string& kind) const;

private:
  AAX_Result Field(const std::string& kind, RecordedField field, const std::string& details = "");

  Recorder& mRecorder;
  std::vector<std::unique_ptr<RecordingPropertyMap>> mMaps;
};

class RecordingEffect : public AAX_IEffectDescriptor {
public:
  explicit RecordingEffect(Recorder& recorder) : mRecorder(recorder) {}

  AAX_IComponentDescriptor* NewComponentDescriptor() override;
  AAX_Result AddComponent(AAX_IComponentDescriptor* inComponent) override;
  AAX_Result AddName(const char* inName) override;
  AAX_Result AddCategory(uint32_t inCategory) override;
  AAX_Result AddProcPtr(void* inProcPtr, AAX_CProcPtrID inProcID) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result SetProperties(AAX_IPropertyMap* inProperties) override;
  AAX_Result AddMeterDescription(AAX_CTypeID inMeterID, const char* inMeterName,
                                 AAX_IPropertyMap* inProperties) override;
  AAX_IACFEffectDescriptor* GetHostInterface() const override { return nullptr; }

  std::vector<std::string> names;
  std::vector<uint32_t> categories;
  std::map<AAX_CProcPtrID, void*> procs;
  // The components added, in order.
  std::vector<RecordingComponent*> components;

private:
  Recorder& mRecorder;
  std::vector<std::unique_ptr<RecordingComponent>> mMade;
  std::vector<std::unique_ptr<RecordingPropertyMap>> mMaps;
};

class RecordingCollection : public AAX_ICollection {
public:
  explicit RecordingCollection(std::vector<Failure> failures = {})
      : mRecorder(std::move(failures)) {}

  AAX_IEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* inEffectID, AAX_IEffectDescriptor* inDescriptor) override;
  AAX_Result AddPackageName(const char* inName) override;
  AAX_Result SetManufacturerName(const char* inName) override;
  AAX_Result SetPackageVersion(uint32_t inVersion) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result SetProperties(AAX_IPropertyMap* inProperties) override;

  const std::vector<std::string>& Calls() const { return mRecorder.Calls(); }
  // The descriptor NewDescriptor made, or null.
  RecordingEffect* Effect() const { return mEffects.empty() ? nullptr : mEffects.front().get(); }

  std::vector<std::string> packageNames;
  std::string effectID;
  bool effectAdded = false;
  std::string manufacturerName;
  bool manufacturerSet = false;
  uint32_t packageVersion = 0;
  bool versionSet = false;

private:
  Recorder mRecorder;
  std::vector<std::unique_ptr<RecordingEffect>> mEffects;
  std::vector<std::unique_ptr<RecordingPropertyMap>> mMaps;
};

struct AssertionReport {
  std::string file;
  int32_t line = 0;
  std::string condition;
  int32_t flags = 0;
};

// The host's trace and assertion services, installed for the AAX library
// while the object lives.
class RecordingHost : public AAX_IACFHost,
                      private AAX_IACFTraceService,
                      private AAX_IACFAssertionService {
public:
  RecordingHost();
  ~RecordingHost() override;
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  AAX_IACFCollection* GetDescriptionCollection() override { return nullptr; }
  AAX_IACFTraceService* GetTraceService() override { return this; }
  AAX_IACFAssertionService* GetAssertionService() override { return this; }

  std::vector<std::string> traces;
  std::vector<AssertionReport> assertions;
  // The line numbers of the assertion reports, in order.
  std::vector<int32_t> AssertionLines() const;

private:
  AAX_Result Trace(AAX_ETracePriorityHost inPriority, const char* inMessage) override;
  AAX_Result HandleAssertFailure(const char* inFile, int32_t inLine, const char* inCondition,
                                 int32_t inFlags) override;
};

} // namespace murvtest
