#pragma once

#include <cstdint>

// Identifiers of the properties a plug-in declares in a property map
// (AAX_IPropertyMap::AddProperty). Values are property values (AAX_CPropertyValue):
// four-character codes, stem formats, sample counts or 0/1 flags.
enum AAX_EProperty : int32_t {
  AAX_eProperty_NoID = 0,
  AAX_eProperty_ManufacturerID = 1,      // four-character code
  AAX_eProperty_ProductID = 2,           // four-character code
  AAX_eProperty_PlugInID_Native = 3,     // four-character code
  AAX_eProperty_PlugInID_AudioSuite = 5, // four-character code
  AAX_eProperty_InputStemFormat = 36,    // AAX_EStemFormat
  AAX_eProperty_OutputStemFormat = 37,   // AAX_EStemFormat
  AAX_eProperty_SideChainStemFormat = 38,
  AAX_eProperty_HybridInputStemFormat = 39,
  AAX_eProperty_HybridOutputStemFormat = 40,
  AAX_eProperty_LatencyContribution = 61, // samples
  AAX_eProperty_CanBypass = 63,           // 0 or 1
  AAX_eProperty_UsesTransport = 65,       // 0 or 1
  AAX_eProperty_UsesClientGUI = 70,       // 1: the host draws a generic editor
  AAX_eProperty_MeterType = 80,
  AAX_eProperty_MeterOrientation = 81,
  AAX_eProperty_HostProperty304 = 304, // declared with 0 by plug-ins that opt out of it
};
