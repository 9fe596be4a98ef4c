#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AAX.h"
#include "AAX_Callbacks.h"
#include "AAX_Properties.h"
#include "AAX_StemFormats.h"

// What a plug-in declared when the host registered it, as plain records.

namespace murvhost {

using PropertyList = std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>>;

// The value of a property in a list; the last setting wins.
std::optional<AAX_CPropertyValue> FindProperty(const PropertyList& properties,
                                               AAX_EProperty property);

enum class FieldKind {
  AudioIn,
  AudioOut,
  AudioBufferLength,
  SampleRate,
  Clock,
  SideChainIn,
  AuxOutputStem,
  Meters,
  MIDINode,
  PrivateData,
  DataInPort,
};

const char* FieldKindName(FieldKind kind);

// One declared field of a component's render context.
struct FieldRecord {
  FieldKind kind = FieldKind::AudioIn;
  AAX_CFieldIndex index = 0;
  int32_t stemFormat = 0;                                    // AuxOutputStem
  std::string name;                                          // AuxOutputStem, MIDINode
  std::vector<AAX_CTypeID> meterIDs;                         // Meters
  AAX_EMIDINodeType nodeType = AAX_eMIDINodeType_LocalInput; // MIDINode
  uint32_t channelMask = 0;                                  // MIDINode
  int32_t dataSize = 0; // PrivateData, DataInPort (packet size)
  uint32_t options = 0; // PrivateData options, DataInPort type
};

// One processing component: its fields and its native render callback.
struct ComponentRecord {
  std::vector<FieldRecord> fields;
  AAX_CProcessProc processProc = nullptr;
  AAX_CInstanceInitProc instanceInitProc = nullptr;
  AAX_CBackgroundProc backgroundProc = nullptr;
  // The properties handed with the render callback, as they stood then.
  PropertyList properties;

  std::optional<AAX_CPropertyValue> Property(AAX_EProperty property) const {
    return FindProperty(properties, property);
  }
  // The fields of one kind, in declaration order.
  std::vector<const FieldRecord*> Fields(FieldKind kind) const;
  bool Has(FieldKind kind) const { return !Fields(kind).empty(); }
  // Channels of the input / output stem (0 when the stem format is missing).
  int32_t InputChannels() const;
  int32_t OutputChannels() const;
};

struct MeterRecord {
  AAX_CTypeID id = 0;
  std::string name;
  PropertyList properties;
};

// One effect descriptor.
struct EffectRecord {
  std::string effectID; // set by AddEffect
  std::vector<std::string> names;
  std::vector<uint32_t> categories;
  std::vector<ComponentRecord> components; // in AddComponent order
  std::map<AAX_CProcPtrID, void*> procs;   // creation functions by creator id
  PropertyList properties;
  std::vector<MeterRecord> meters;
};

// Everything one registration declared.
struct PluginDescription {
  std::vector<EffectRecord> effects; // the effects added, in AddEffect order
  std::vector<std::string> packageNames;
  std::string manufacturerName;
  std::optional<uint32_t> packageVersion;
  PropertyList properties;
  // Every call the plug-in made on the host's description objects, in order,
  // e.g. "AddName(MURV)", "AddCategory(0x00000040)", "AddProcPtr(1)".
  std::vector<std::string> calls;
};

} // namespace murvhost
