/*
 * Turns a loaded module's registration record into a report. Report builds one ordered_json object
 * from the module's description, traces and assertions. DescriptionJson dumps that object, and
 * DescriptionText walks its members to print lines, so both outputs come from the same data.
 * Helpers sort each property into code, stem format, flag or number and print it to match.
 * ordered_json keeps members in insertion order, so the JSON lists them in the order they are
 * built.
 */
#include "host/DescriptionReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AAX_Errors.h"

namespace murvhost {

namespace {

using nlohmann::ordered_json;

// Zero-pads to at least `digits` uppercase hex digits; a longer value prints in full, so
// Hex(0x12345, 4) gives "0x12345". The 32-byte buffer holds "0x" plus the 16 digits of any 64-bit
// value.
std::string Hex(uint64_t value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

// Truncates to the low 32 bits before printing, so a value of -1 reads 0xFFFFFFFF rather than a
// sign-extended 64-bit number.
std::string Hex32(int64_t value) {
  return Hex(static_cast<uint32_t>(value), 8);
}

// The high 16 bits are the first number and the next two bytes one number each: 0x00010203 reads
// "1.2.3".
std::string VersionText(uint32_t version) {
  return std::to_string(version >> 16) + "." + std::to_string((version >> 8) & 0xFF) + "." +
         std::to_string(version & 0xFF);
}

// What a property's value means: four-character codes, stem formats, flags or
// sample counts.
enum class ValueKind { Code, StemFormat, Flag, Number };

// Properties without a case here fall to Number and print as plain decimal; a code-valued property
// also needs a case to get its text form and the JSON "code" member.
ValueKind KindOf(AAX_EProperty property) {
  switch (property) {
  case AAX_eProperty_ManufacturerID:
  case AAX_eProperty_ProductID:
  case AAX_eProperty_PlugInID_Native:
  case AAX_eProperty_PlugInID_AudioSuite:
    return ValueKind::Code;
  case AAX_eProperty_InputStemFormat:
  case AAX_eProperty_OutputStemFormat:
  case AAX_eProperty_SideChainStemFormat:
  case AAX_eProperty_HybridInputStemFormat:
  case AAX_eProperty_HybridOutputStemFormat:
    return ValueKind::StemFormat;
  case AAX_eProperty_CanBypass:
  case AAX_eProperty_UsesTransport:
  case AAX_eProperty_UsesClientGUI:
    return ValueKind::Flag;
  default:
    return ValueKind::Number;
  }
}

std::string StemText(AAX_CPropertyValue value) {
  const uint32_t format = static_cast<uint32_t>(value);
  // AAX_eStemFormat_None is tested first, so it never goes through the channel-count macro.
  if (format == AAX_eStemFormat_None) return Hex32(value) + " (none)";
  const int32_t channels = AAX_STEM_FORMAT_CHANNEL_COUNT(format);
  // Singular for one channel: a count of 1 reads "(1 channel)", any other count "(N channels)".
  return Hex32(value) + " (" + std::to_string(channels) +
         (channels == 1 ? " channel)" : " channels)");
}

// A property value as a person reads it.
std::string ValueText(AAX_EProperty property, AAX_CPropertyValue value) {
  switch (KindOf(property)) {
  case ValueKind::Code: {
    std::string text = "'";
    // The value is read as a four-character code and shown both as text in quotes and as 32-bit
    // hex.
    text += AAX_FourCCText(static_cast<AAX_CTypeID>(value));
    text += "' (";
    text += Hex32(value);
    text += ")";
    return text;
  }
  case ValueKind::StemFormat:
    return StemText(value);
  case ValueKind::Flag:
    // Any non-zero value reads "yes".
    return value ? "yes" : "no";
  case ValueKind::Number:
    break;
  }
  // Number is the only kind that leaves the switch, so every other kind returns its own text
  // above.
  return std::to_string(value);
}

// Names the two creator ids the report knows; the caller prints the number next to this name, so
// an unknown id still shows its value.
const char* CreatorName(AAX_CProcPtrID id) {
  switch (id) {
  case AAX_eProcPtrID_Create_EffectParameters:
    return "effect parameters";
  case AAX_eProcPtrID_Create_EffectGUI:
    return "editor";
  default:
    return "unknown";
  }
}

const char* NodeTypeName(AAX_EMIDINodeType type) {
  switch (type) {
  case AAX_eMIDINodeType_LocalInput:
    return "local input";
  case AAX_eMIDINodeType_LocalOutput:
    return "local output";
  case AAX_eMIDINodeType_Global:
    return "global";
  case AAX_eMIDINodeType_Transport:
    return "transport";
  }
  return "unknown";
}

// Only the harmonic category gets a label; every other category prints as bare hex.
std::string CategoryText(uint32_t category) {
  return category == AAX_ePlugInCategory_Harmonic ? Hex32(category) + " (harmonic)"
                                                  : Hex32(category);
}

ordered_json PropertiesJson(const PropertyList& properties) {
  ordered_json list = ordered_json::array();
  for (const auto& [id, value] : properties) {
    // Each entry carries both the raw value and its 32-bit hex. The id is stored as a number, so
    // WriteProperties can cast it back and classify it again.
    ordered_json entry{{"id", static_cast<int32_t>(id)},
                       {"name", PropertyName(id)},
                       {"value", value},
                       {"hex", Hex32(value)}};
    // "code" appears only for code-kind properties, so a reader of the JSON must test for it
    // rather than expect it.
    if (KindOf(id) == ValueKind::Code)
      entry["code"] = AAX_FourCCText(static_cast<AAX_CTypeID>(value));
    list.push_back(entry);
  }
  return list;
}

ordered_json FieldJson(const FieldRecord& field) {
  // Only the members that belong to the field's kind are added after kind and index. FieldText
  // picks its line format by which of these members exists, so the two functions must be changed
  // together.
  ordered_json entry{{"kind", FieldKindName(field.kind)}, {"index", field.index}};
  switch (field.kind) {
  case FieldKind::MIDINode:
    entry["nodeType"] = NodeTypeName(field.nodeType);
    entry["name"] = field.name;
    entry["channelMask"] = field.channelMask;
    break;
  case FieldKind::AuxOutputStem:
    entry["name"] = field.name;
    entry["stemFormat"] = static_cast<uint32_t>(field.stemFormat);
    break;
  case FieldKind::Meters: {
    ordered_json ids = ordered_json::array();
    for (AAX_CTypeID id : field.meterIDs)
      ids.push_back(AAX_FourCCText(id));
    entry["meterIDs"] = ids;
    break;
  }
  case FieldKind::PrivateData:
  case FieldKind::DataInPort:
    entry["size"] = field.dataSize;
    break;
  default:
    break;
  }
  return entry;
}

// The codes as texts ("IEF1"), or null when the component does not declare it.
ordered_json CodeJson(const ComponentRecord& component, AAX_EProperty property) {
  const auto value = component.Property(property);
  if (!value) return nullptr;
  return AAX_FourCCText(static_cast<AAX_CTypeID>(*value));
}

ordered_json ComponentJson(const ComponentRecord& component) {
  ordered_json fields = ordered_json::array();
  for (const FieldRecord& field : component.fields)
    fields.push_back(FieldJson(field));
  // Each lambda maps a missing property to JSON null, so "latency": null means undeclared while 0
  // means declared as zero.
  const auto property = [&](AAX_EProperty id) -> ordered_json {
    const auto value = component.Property(id);
    return value ? ordered_json(*value) : ordered_json(nullptr);
  };
  const auto flag = [&](AAX_EProperty id) -> ordered_json {
    const auto value = component.Property(id);
    return value ? ordered_json(*value != 0) : ordered_json(nullptr);
  };
  const auto stem = [&](AAX_EProperty id) -> ordered_json {
    const auto value = component.Property(id);
    return value ? ordered_json(static_cast<uint32_t>(*value)) : ordered_json(nullptr);
  };
  // The channel counts come from InputChannels and OutputChannels, so they read 0, not null, when
  // the stem format is missing, unlike the stem members next to them.
  return ordered_json{
      {"inputStemFormat", stem(AAX_eProperty_InputStemFormat)},
      {"outputStemFormat", stem(AAX_eProperty_OutputStemFormat)},
      {"inputChannels", component.InputChannels()},
      {"outputChannels", component.OutputChannels()},
      {"manufacturerCode", CodeJson(component, AAX_eProperty_ManufacturerID)},
      {"productCode", CodeJson(component, AAX_eProperty_ProductID)},
      {"nativeCode", CodeJson(component, AAX_eProperty_PlugInID_Native)},
      {"audioSuiteCode", CodeJson(component, AAX_eProperty_PlugInID_AudioSuite)},
      {"latency", property(AAX_eProperty_LatencyContribution)},
      {"canBypass", flag(AAX_eProperty_CanBypass)},
      {"usesTransport", flag(AAX_eProperty_UsesTransport)},
      {"renderCallback", component.processProc != nullptr},
      {"fields", fields},
      {"properties", PropertiesJson(component.properties)},
  };
}

ordered_json EffectJson(const EffectRecord& effect) {
  ordered_json creators = ordered_json::array();
  for (const auto& [id, proc] : effect.procs)
    if (proc) creators.push_back(id);
  ordered_json components = ordered_json::array();
  for (const ComponentRecord& component : effect.components)
    components.push_back(ComponentJson(component));
  ordered_json meters = ordered_json::array();
  for (const MeterRecord& meter : effect.meters)
    meters.push_back(ordered_json{{"id", AAX_FourCCText(meter.id)},
                                  {"name", meter.name},
                                  {"properties", PropertiesJson(meter.properties)}});
  return ordered_json{{"effectID", effect.effectID},
                      {"names", effect.names},
                      {"categories", effect.categories},
                      {"creatorIDs", creators},
                      {"components", components},
                      {"properties", PropertiesJson(effect.properties)},
                      {"meters", meters}};
}

// One field of a component's "fields" list as a line of text.
std::string FieldText(const ordered_json& field) {
  std::ostringstream text;
  // Reads back the members FieldJson wrote; kinds that carry no extra member, such as clock or
  // sample rate, print just "kind [index]".
  text << field["kind"].get<std::string>() << " [" << field["index"].get<AAX_CFieldIndex>() << "]";
  // Each test is on a member that FieldJson adds for only one group of kinds, so at most one
  // branch applies.
  if (field.contains("nodeType"))
    text << " " << field["nodeType"].get<std::string>() << " \"" << field["name"].get<std::string>()
         << "\", channel mask " << Hex(field["channelMask"].get<uint32_t>(), 4);
  else if (field.contains("stemFormat"))
    text << " \"" << field["name"].get<std::string>() << "\", "
         << StemText(static_cast<AAX_CPropertyValue>(field["stemFormat"].get<uint32_t>()));
  else if (field.contains("meterIDs"))
    text << " " << field["meterIDs"].size() << " meters";
  else if (field.contains("size"))
    text << " " << field["size"].get<int32_t>() << " bytes";
  return text.str();
}

// A "properties" list, a line each.
void WriteProperties(std::ostringstream& out, const ordered_json& properties,
                     const std::string& indent) {
  for (const ordered_json& entry : properties) {
    // The id is cast back to the enum so that ValueText can pick the readable form; each line
    // shows the name, the numeric id and that value.
    const auto id = static_cast<AAX_EProperty>(entry["id"].get<int32_t>());
    out << indent << entry["name"].get<std::string>() << " (" << id
        << "): " << ValueText(id, entry["value"].get<AAX_CPropertyValue>()) << "\n";
  }
}

// Everything the host received from the module, once, for both ways of
// printing it.
ordered_json Report(const PluginModule& module) {
  const PluginDescription& description = module.Description();
  ordered_json effects = ordered_json::array();
  for (const EffectRecord& effect : description.effects)
    effects.push_back(EffectJson(effect));
  ordered_json traces = ordered_json::array();
  for (const TraceRecord& trace : module.Traces())
    traces.push_back(ordered_json{{"priority", static_cast<int32_t>(trace.priority)},
                                  {"message", trace.message}});
  ordered_json assertions = ordered_json::array();
  for (const AssertionRecord& assertion : module.Assertions())
    assertions.push_back(ordered_json{{"file", assertion.file},
                                      {"line", assertion.line},
                                      {"condition", assertion.condition},
                                      {"flags", assertion.flags}});

  // Member order here is the order of the JSON output; DescriptionText reads members by name, so
  // reordering them changes only the JSON.
  return ordered_json{
      {"plugin", module.Path()},
      {"flavour", FlavourName(module.GetFlavour())},
      {"module", module.ModulePath()},
      {"sdkVersion", Hex(module.SDKVersion(), 16)},
      {"registered", module.IsRegistered()},
      {"packageNames", description.packageNames},
      {"manufacturerName", description.manufacturerName},
      {"packageVersion", description.packageVersion ? ordered_json(*description.packageVersion)
                                                    : ordered_json(nullptr)},
      {"properties", PropertiesJson(description.properties)},
      {"effects", effects},
      {"calls", description.calls},
      {"traces", traces},
      {"assertions", assertions},
  };
}

} // namespace

// Maps the known properties to their enumerator names without the prefix; any other value falls
// through the switch to "Property" plus its decimal id, such as "Property42".
std::string PropertyName(AAX_EProperty property) {
  switch (property) {
  case AAX_eProperty_NoID:
    return "NoID";
  case AAX_eProperty_ManufacturerID:
    return "ManufacturerID";
  case AAX_eProperty_ProductID:
    return "ProductID";
  case AAX_eProperty_PlugInID_Native:
    return "PlugInID_Native";
  case AAX_eProperty_PlugInID_AudioSuite:
    return "PlugInID_AudioSuite";
  case AAX_eProperty_InputStemFormat:
    return "InputStemFormat";
  case AAX_eProperty_OutputStemFormat:
    return "OutputStemFormat";
  case AAX_eProperty_SideChainStemFormat:
    return "SideChainStemFormat";
  case AAX_eProperty_HybridInputStemFormat:
    return "HybridInputStemFormat";
  case AAX_eProperty_HybridOutputStemFormat:
    return "HybridOutputStemFormat";
  case AAX_eProperty_LatencyContribution:
    return "LatencyContribution";
  case AAX_eProperty_CanBypass:
    return "CanBypass";
  case AAX_eProperty_UsesTransport:
    return "UsesTransport";
  case AAX_eProperty_UsesClientGUI:
    return "UsesClientGUI";
  case AAX_eProperty_MeterType:
    return "MeterType";
  case AAX_eProperty_MeterOrientation:
    return "MeterOrientation";
  case AAX_eProperty_HostProperty304:
    return "HostProperty304";
  }
  std::string name = "Property";
  name += std::to_string(static_cast<int32_t>(property));
  return name;
}

std::string DescriptionText(const PluginModule& module) {
  // The whole report is built first and then printed in a fixed order: plug-in and package, the
  // package-level properties, each effect with its components, then traces and assertions.
  const ordered_json report = Report(module);
  std::ostringstream out;
  out << "plug-in: " << report["plugin"].get<std::string>() << " ("
      << report["flavour"].get<std::string>() << " flavour)\n";
  out << "module: " << report["module"].get<std::string>() << "\n";
  out << "SDK version: " << report["sdkVersion"].get<std::string>() << "\n";
  out << "package names:";
  for (const ordered_json& name : report["packageNames"])
    out << " \"" << name.get<std::string>() << "\"";
  out << "\nmanufacturer: \"" << report["manufacturerName"].get<std::string>() << "\"\n";
  if (const ordered_json& version = report["packageVersion"]; !version.is_null())
    out << "package version: " << Hex32(version.get<uint32_t>()) << " ("
        << VersionText(version.get<uint32_t>()) << ")\n";
  else
    out << "package version: not set\n";
  // The package-level properties follow the package lines directly, indented two spaces, with no
  // heading.
  WriteProperties(out, report["properties"], "  ");

  size_t e = 0;
  for (const ordered_json& effect : report["effects"]) {
    // Effects are numbered from 1 in AddEffect order, and components from 1 within each effect.
    out << "effect " << ++e << ": " << effect["effectID"].get<std::string>() << "\n";
    out << "  names:";
    for (const ordered_json& name : effect["names"])
      out << " \"" << name.get<std::string>() << "\"";
    out << "\n  categories:";
    for (const ordered_json& category : effect["categories"])
      out << " " << CategoryText(category.get<uint32_t>());
    out << "\n  creation functions:";
    for (const ordered_json& creator : effect["creatorIDs"]) {
      const auto id = creator.get<AAX_CProcPtrID>();
      // Each creator prints its number and its name, "unknown" for an id without a name here.
      out << " " << id << " (" << CreatorName(id) << ")";
    }
    out << "\n";
    WriteProperties(out, effect["properties"], "  ");
    for (const ordered_json& meter : effect["meters"])
      out << "  meter '" << meter["id"].get<std::string>() << "' \""
          << meter["name"].get<std::string>() << "\"\n";
    size_t c = 0;
    for (const ordered_json& component : effect["components"]) {
      out << "  component " << ++c << ": " << component["inputChannels"].get<int32_t>() << " in, "
          << component["outputChannels"].get<int32_t>() << " out, render callback "
          << (component["renderCallback"].get<bool>() ? "declared" : "missing") << "\n";
      out << "    fields:\n";
      for (const ordered_json& field : component["fields"])
        out << "      " << FieldText(field) << "\n";
      out << "    properties:\n";
      WriteProperties(out, component["properties"], "      ");
    }
  }
  // An empty list prints "none" on the heading line itself, so no section is left blank.
  out << "traces:" << (report["traces"].empty() ? " none" : "") << "\n";
  for (const ordered_json& trace : report["traces"])
    out << "  " << trace["message"].get<std::string>() << "\n";
  out << "assertions:" << (report["assertions"].empty() ? " none" : "") << "\n";
  for (const ordered_json& assertion : report["assertions"])
    out << "  " << assertion["file"].get<std::string>() << ":" << assertion["line"].get<int32_t>()
        << ": " << assertion["condition"].get<std::string>() << " (flags "
        << assertion["flags"].get<int32_t>() << ")\n";
  return out.str();
}

std::string DescriptionJson(const PluginModule& module) {
  // Indented by two spaces, with a trailing newline so the output ends with a complete line, the
  // same as the text form.
  return Report(module).dump(2) + "\n";
}

} // namespace murvhost
