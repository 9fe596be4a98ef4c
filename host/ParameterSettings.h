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

// The setting as a host change: the identifier of the parameter with that
// name and the normalised value that the effect's own text conversion gives
// for the value (its display reads the number, with or without the unit, and
// its taper maps it). A parameter whose value texts are not numbers (an
// on/off switch) takes one of its texts instead.
//
// Throws HostError with one line when no parameter has the name, the effect
// does not take the value (for a number parameter: "is not a number"), or the
// number lies outside the range shown by the parameter's texts at normalised
// 0 and 1.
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
