#include "host/ParameterSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "AAX_Errors.h"
#include "host/HostError.h"
#include "host/Text.h"

namespace murvhost {

namespace {

// The number a value text starts with (-18 of "-18.00dB").
std::optional<double> LeadingNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string NamesOf(const Instance& instance) {
  std::string names;
  for (const std::string& id : instance.ParameterIDs()) {
    if (!names.empty()) names += ", ";
    names += "\"" + instance.ParameterName(id) + "\"";
  }
  return names;
}

} // namespace

ParameterSetting ParseParameterSetting(const std::string& text) {
  const size_t equals = text.find('=');
  if (equals == std::string::npos)
    throw HostError("--set " + Quoted(text) + ": expected NAME=VALUE");
  if (equals == 0) throw HostError("--set " + Quoted(text) + ": the parameter name is missing");
  return {text.substr(0, equals), text.substr(equals + 1)};
}

ResolvedSetting ResolveParameterSetting(Instance& instance, const ParameterSetting& setting) {
  const std::string where = "--set " + setting.name + "=" + setting.value + ": ";
  const std::optional<std::string> id = instance.FindParameterByName(setting.name);
  if (!id)
    throw HostError(where + "the effect has no parameter " + Quoted(setting.name) + " (it has " +
                    NamesOf(instance) + ")");

  // The texts at normalised 0 and 1 show the range and name it in messages.
  AAX_IEffectParameters& effect = instance.Effect();
  std::string lowText, highText;
  effect.GetParameterStringFromValue(id->c_str(), 0.0, &lowText, 0);
  effect.GetParameterStringFromValue(id->c_str(), 1.0, &highText, 0);
  const std::optional<double> low = LeadingNumber(lowText);
  const std::optional<double> high = LeadingNumber(highText);

  // The effect turns the text into its normalised value itself, so that its
  // own display and taper decide (a unit after the number, rounding of a
  // whole-number parameter), as they do for a value typed into a host.
  double normalized = 0.0;
  const bool converted =
      effect.GetParameterValueFromString(id->c_str(), &normalized, setting.value) == AAX_SUCCESS;

  if (!low || !high || *low == *high) {
    // A switch with texts of its own ("bypass" / "on").
    if (!converted)
      throw HostError(where + "not a value of " + Quoted(setting.name) + " (it takes " +
                      Quoted(lowText) + " or " + Quoted(highText) + ")");
    return {*id, normalized};
  }

  // The conversion clamps; a number beyond the range is refused instead.
  const std::optional<double> value = converted ? LeadingNumber(setting.value) : std::nullopt;
  if (!value) throw HostError(where + Quoted(setting.value) + " is not a number");
  if (*value < std::min(*low, *high) || *value > std::max(*low, *high))
    throw HostError(where + "outside the range of " + Quoted(setting.name) + ", " + lowText +
                    " to " + highText);
  return {*id, normalized};
}

void ApplyParameterSettings(Instance& instance, const std::vector<ParameterSetting>& settings) {
  std::vector<ResolvedSetting> resolved;
  for (const ParameterSetting& setting : settings)
    resolved.push_back(ResolveParameterSetting(instance, setting));
  for (size_t i = 0; i < resolved.size(); ++i)
    if (const AAX_Result result = instance.UpdateParameter(resolved[i].id, resolved[i].normalized))
      throw HostError("the effect refused " + settings[i].name + "=" + settings[i].value + ": " +
                      AAX_ResultText(result));
}

} // namespace murvhost
