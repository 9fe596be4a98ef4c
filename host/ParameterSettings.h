#pragma once

#include <string>
#include <vector>

#include "host/Instance.h"

namespace murvhost {

// One NAME=VALUE from the command line: a parameter by the name the plug-in
// declared, and a value in that parameter's own units.
struct ParameterSetting {
  std::string name;
  std::string value;
};

// Splits "NAME=VALUE" at its first '='. Throws HostError when there is no
// '=' or the name is empty.
ParameterSetting ParseParameterSetting(const std::string& text);

// A host parameter's real range, read the way a host reads it: the values at
// normalised 0 and 1, as the parameter's own value texts give them.
struct ParameterRange {
  double min = 0.0;
  double max = 0.0;
};

// The setting as a host change: the identifier of the parameter with that
// name and the value normalised through the parameter's linear range,
// (value - min) / (max - min). A parameter whose value texts are not numbers
// (an on/off switch) takes one of its texts instead.
//
// Throws HostError with one line when no parameter has the name, the value is
// not a number, or it lies outside the range.
struct ResolvedSetting {
  std::string id;
  double normalized = 0.0;
};
ResolvedSetting ResolveParameterSetting(Instance& instance, const ParameterSetting& setting);

// Resolves every setting, so that a bad one changes nothing, then applies them
// in order as host changes. Throws HostError with one line for the first
// setting that is bad or that the effect refuses.
void ApplyParameterSettings(Instance& instance, const std::vector<ParameterSetting>& settings);

} // namespace murvhost
