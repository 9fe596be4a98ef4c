#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// Basic types shared by the plug-in side and the host side of the AAX boundary.
// Both sides are built by the same compiler, so plain C++ types and abstract
// interfaces may cross it; exceptions and run-time type information may not.

typedef int32_t AAX_Result;
// Four-character code: the first character sits in the most significant byte.
typedef uint32_t AAX_CTypeID;
// Parameter identifier: a zero-terminated text. The empty text is a valid identifier.
typedef const char* AAX_CParamID;
typedef int32_t AAX_CPropertyValue;
typedef uint8_t AAX_CBoolean;
typedef float AAX_CSampleRate;
typedef uint64_t AAX_CTimestamp;
// Index of a pointer-sized field in a component's render context (see AAX_Callbacks.h).
typedef int32_t AAX_CFieldIndex;
typedef int32_t AAX_CProcPtrID;

constexpr AAX_CTypeID AAX_FourCC(char a, char b, char c, char d) {
  return (static_cast<AAX_CTypeID>(static_cast<uint8_t>(a)) << 24) |
         (static_cast<AAX_CTypeID>(static_cast<uint8_t>(b)) << 16) |
         (static_cast<AAX_CTypeID>(static_cast<uint8_t>(c)) << 8) |
         static_cast<AAX_CTypeID>(static_cast<uint8_t>(d));
}

// AAX_FourCC("MUR1") == 0x4D555231.
constexpr AAX_CTypeID AAX_FourCC(const char (&code)[5]) {
  return AAX_FourCC(code[0], code[1], code[2], code[3]);
}

// The four characters of a code, most significant byte first ("MUR1").
inline std::string AAX_FourCCText(AAX_CTypeID code) {
  std::string text(4, ' ');
  for (int i = 0; i < 4; ++i)
    text[static_cast<size_t>(i)] = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
  return text;
}

constexpr AAX_CTypeID AAX_kNoCode = AAX_FourCC("none");

// Creation functions registered with AAX_IEffectDescriptor::AddProcPtr.
enum AAX_EProcPtrID : int32_t {
  // AAX_IEffectParameters* (*)() -- see AAX_CEffectParametersCreateProc
  AAX_eProcPtrID_Create_EffectParameters = 0,
  // AAX_IEffectGUI* (*)() -- see AAX_CEffectGUICreateProc
  AAX_eProcPtrID_Create_EffectGUI = 1,
};

// Effect categories for AAX_IEffectDescriptor::AddCategory (bit flags).
enum AAX_EPlugInCategory : uint32_t {
  AAX_ePlugInCategory_None = 0x00000000,
  AAX_ePlugInCategory_EQ = 0x00000001,
  AAX_ePlugInCategory_Dynamics = 0x00000002,
  AAX_ePlugInCategory_PitchShift = 0x00000004,
  AAX_ePlugInCategory_Reverb = 0x00000008,
  AAX_ePlugInCategory_Delay = 0x00000010,
  AAX_ePlugInCategory_Modulation = 0x00000020,
  AAX_ePlugInCategory_Harmonic = 0x00000040,
  AAX_ePlugInCategory_NoiseReduction = 0x00000080,
  AAX_ePlugInCategory_Dither = 0x00000100,
  AAX_ePlugInCategory_SoundField = 0x00000200,
  AAX_ePlugInCategory_Effect = 0x00002000,
};

enum AAX_EParameterType : int32_t {
  AAX_eParameterType_Discrete = 0,
  AAX_eParameterType_Continuous = 1,
};

// Why an update reaches AAX_IEffectParameters::UpdateParameterNormalizedValue.
enum AAX_EUpdateSource : int32_t {
  AAX_eUpdateSource_Unspecified = 0,
  AAX_eUpdateSource_Parameter = 1,
  AAX_eUpdateSource_Chunk = 2,
  AAX_eUpdateSource_Delay = 3,
};

// What AAX_IViewContainer::GetPtr returns. In this system both kinds carry a
// hostwindow::HostParentView* (aax/HostWindow.h): NSView for the mac flavour,
// HWND for the win flavour.
enum AAX_EViewContainer_Type : int32_t {
  AAX_eViewContainer_Type_NULL = 0,
  AAX_eViewContainer_Type_NSView = 1,
  AAX_eViewContainer_Type_UIView = 2,
  AAX_eViewContainer_Type_HWND = 3,
};

// Priorities of trace messages sent to the host's trace service.
enum AAX_ETracePriorityHost : int32_t {
  AAX_eTracePriorityHost_None = 0,
  AAX_eTracePriorityHost_Critical = 1,
  AAX_eTracePriorityHost_High = 2,
  AAX_eTracePriorityHost_Normal = 3,
  AAX_eTracePriorityHost_Lowest = 4,
};

// A size or position in the editor: vertical first, as the host reports it.
struct AAX_Point {
  float vert = 0.0f;
  float horz = 0.0f;
  AAX_Point() = default;
  AAX_Point(float v, float h) : vert(v), horz(h) {}
};

// The nearest whole number, halves up, as tapers and number texts round.
// Not floor(x + 0.5): that sum rounds the largest double below 0.5 up to 1.
// The fraction x - floor(x) has no rounding error wherever it is near one half.
inline double AAX_RoundHalfUp(double x) {
  const double whole = std::floor(x);
  return x - whole >= 0.5 ? whole + 1.0 : whole;
}
