/*
 * Small lookups over the registration records. FindProperty scans a property list, and
 * FieldKindName gives each field kind the label the reports print. ComponentRecord derives its
 * field subsets and channel counts from its own fields and stem-format properties.
 */
#include "host/Description.h"

namespace murvhost {

std::optional<AAX_CPropertyValue> FindProperty(const PropertyList& properties,
                                               AAX_EProperty property) {
  std::optional<AAX_CPropertyValue> value;
  // Scans the whole list instead of stopping at the first match, so a property set twice yields
  // the later value: CanBypass set to 0 and then 1 gives 1.
  for (const auto& [id, v] : properties) {
    if (id == property) value = v;
  }
  return value;
}

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
  case FieldKind::AudioIn:
    return "audio in";
  case FieldKind::AudioOut:
    return "audio out";
  case FieldKind::AudioBufferLength:
    return "buffer length";
  case FieldKind::SampleRate:
    return "sample rate";
  case FieldKind::Clock:
    return "clock";
  case FieldKind::SideChainIn:
    return "side-chain in";
  case FieldKind::AuxOutputStem:
    return "aux output stem";
  case FieldKind::Meters:
    return "meters";
  case FieldKind::MIDINode:
    return "MIDI node";
  case FieldKind::PrivateData:
    return "private data";
  case FieldKind::DataInPort:
    return "data-in port";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer.
  return "?";
}

std::vector<const FieldRecord*> ComponentRecord::Fields(FieldKind kind) const {
  std::vector<const FieldRecord*> found;
  for (const FieldRecord& field : fields) {
    // Pointers into `fields`; they stay valid only while that vector is not changed or the record
    // destroyed.
    if (field.kind == kind) found.push_back(&field);
  }
  return found;
}

int32_t ComponentRecord::InputChannels() const {
  const auto format = Property(AAX_eProperty_InputStemFormat);
  // A missing stem format gives 0, the same as a stem with no channels, so callers cannot tell the
  // two apart.
  return format ? AAX_STEM_FORMAT_CHANNEL_COUNT(static_cast<uint32_t>(*format)) : 0;
}

int32_t ComponentRecord::OutputChannels() const {
  const auto format = Property(AAX_eProperty_OutputStemFormat);
  return format ? AAX_STEM_FORMAT_CHANNEL_COUNT(static_cast<uint32_t>(*format)) : 0;
}

} // namespace murvhost
