#pragma once

#include <string>

#include "host/PluginModule.h"

// The effect description of a registered module, written out for a person
// (text) or for a program (JSON): everything the host received, with the
// module's traces and assertion reports.

namespace murvhost {

// A property's name, "InputStemFormat" for AAX_eProperty_InputStemFormat;
// "Property<N>" for one without a name here.
std::string PropertyName(AAX_EProperty property);

std::string DescriptionText(const PluginModule& module);
// One JSON object; see DescriptionReport.cpp for its members.
std::string DescriptionJson(const PluginModule& module);

} // namespace murvhost
