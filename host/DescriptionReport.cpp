#include "host/DescriptionReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AAX_Errors.h"

namespace murvhost {

namespace {

using nlohmann::ordered_json;

std::string Hex(uint64_t value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

std::string Hex32(int64_t value) {
  return Hex(static_cast<uint32_t>(value), 8);
}

std::string VersionText(uint32_t version) {
  return std::to_string(version >> 16) + "." + std::to_string((version >> 8) & 0xFF) + "." +
         std::to_string(version & 0xFF);
}

// What a property's value means: four-character codes, stem formats, flags or
// sample counts.
enum class ValueKind { Code, StemFormat, Flag, Number };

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
  if (format == AAX_eStemFormat_None) return Hex32(value) + " (none)";
  const int32_t channels = AAX_STEM_FORMAT_CHANNEL_COUNT(format);
  return Hex32(value) + " (" + std::to_string(channels) +
         (channels == 1 ? " channel)" : " channels)");
}

// A property value as a person reads it.
std::string ValueText(AAX_EProperty property, AAX_CPropertyValue value) {
  switch (KindOf(property)) {
  case ValueKind::Code: {
    std::string text = "'";
    text += AAX_FourCCText(static_cast<AAX_CTypeID>(value));
    text += "' (";
    text += Hex32(value);
    text += ")";
    return text;
  }
  case ValueKind::StemFormat:
    return StemText(value);
  case ValueKind::Flag:
    return value ? "yes" : "no";
  case ValueKind::Number:
    break;
  }
  return std::to_string(value);
}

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

std::string CategoryText(uint32_t category) {
  return category == AAX_ePlugInCategory_Harmonic ? Hex32(category) + " (harmonic)"
                                                  : Hex32(category);
}

std::string FieldText(const FieldRecord& field) {
  std::ostringstream text;
  text << FieldKindName(field.kind) << " [" << field.index << "]";
  switch (field.kind) {
  case FieldKind::MIDINode:
    text << " " << NodeTypeName(field.nodeType) << " \"" << field.name << "\", channel mask "
         << Hex(field.channelMask, 4);
    break;
  case FieldKind::AuxOutputStem:
    text << " \"" << field.name << "\", " << StemText(field.stemFormat);
    break;
  case FieldKind::Meters:
    text << " " << field.meterIDs.size() << " meters";
    break;
  case FieldKind::PrivateData:
  case FieldKind::DataInPort:
    text << " " << field.dataSize << " bytes";
    break;
  default:
    break;
  }
  return text.str();
}

void WriteProperties(std::ostringstream& out, const PropertyList& properties,
                     const std::string& indent) {
  for (const auto& [id, value] : properties)
    out << indent << PropertyName(id) << " (" << id << "): " << ValueText(id, value) << "\n";
}

ordered_json PropertiesJson(const PropertyList& properties) {
  ordered_json list = ordered_json::array();
  for (const auto& [id, value] : properties) {
    ordered_json entry{{"id", static_cast<int32_t>(id)},
                       {"name", PropertyName(id)},
                       {"value", value},
                       {"hex", Hex32(value)}};
    if (KindOf(id) == ValueKind::Code)
      entry["code"] = AAX_FourCCText(static_cast<AAX_CTypeID>(value));
    list.push_back(entry);
  }
  return list;
}

ordered_json FieldJson(const FieldRecord& field) {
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

} // namespace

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
  const PluginDescription& description = module.Description();
  std::ostringstream out;
  out << "plug-in: " << module.Path() << " (" << FlavourName(module.GetFlavour()) << " flavour)\n";
  out << "module: " << module.ModulePath() << "\n";
  out << "SDK version: " << Hex(module.SDKVersion(), 16) << "\n";
  out << "package names:";
  for (const std::string& name : description.packageNames)
    out << " \"" << name << "\"";
  out << "\nmanufacturer: \"" << description.manufacturerName << "\"\n";
  if (description.packageVersion)
    out << "package version: " << Hex32(*description.packageVersion) << " ("
        << VersionText(*description.packageVersion) << ")\n";
  else
    out << "package version: not set\n";
  WriteProperties(out, description.properties, "  ");

  for (size_t e = 0; e < description.effects.size(); ++e) {
    const EffectRecord& effect = description.effects[e];
    out << "effect " << e + 1 << ": " << effect.effectID << "\n";
    out << "  names:";
    for (const std::string& name : effect.names)
      out << " \"" << name << "\"";
    out << "\n  categories:";
    for (uint32_t category : effect.categories)
      out << " " << CategoryText(category);
    out << "\n  creation functions:";
    for (const auto& [id, proc] : effect.procs)
      if (proc) out << " " << id << " (" << CreatorName(id) << ")";
    out << "\n";
    WriteProperties(out, effect.properties, "  ");
    for (const MeterRecord& meter : effect.meters)
      out << "  meter '" << AAX_FourCCText(meter.id) << "' \"" << meter.name << "\"\n";
    for (size_t c = 0; c < effect.components.size(); ++c) {
      const ComponentRecord& component = effect.components[c];
      out << "  component " << c + 1 << ": " << component.InputChannels() << " in, "
          << component.OutputChannels() << " out, render callback "
          << (component.processProc ? "declared" : "missing") << "\n";
      out << "    fields:\n";
      for (const FieldRecord& field : component.fields)
        out << "      " << FieldText(field) << "\n";
      out << "    properties:\n";
      WriteProperties(out, component.properties, "      ");
    }
  }
  out << "traces:" << (module.Traces().empty() ? " none" : "") << "\n";
  for (const TraceRecord& trace : module.Traces())
    out << "  " << trace.message << "\n";
  out << "assertions:" << (module.Assertions().empty() ? " none" : "") << "\n";
  for (const AssertionRecord& assertion : module.Assertions())
    out << "  " << assertion.file << ":" << assertion.line << ": " << assertion.condition
        << " (flags " << assertion.flags << ")\n";
  return out.str();
}

std::string DescriptionJson(const PluginModule& module) {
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

  const ordered_json report{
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
  return report.dump(2) + "\n";
}

} // namespace murvhost
