#pragma once

// Every compiled-in value of MURV: names, codes, channel configurations,
// version, editor size, parameter count and identifiers. Nothing else in the
// tree repeats these values; read them from here.
//
// The bundle identifier stays on one line of its own: the build extracts it
// from this file for the macOS bundle's property list.

#include <cstdint>

namespace murvconfig {

// Four-character code: the first character lands in the most significant byte.
constexpr uint32_t FourCharCode(const char (&code)[5]) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

inline constexpr char kBundleID[] = "com.zentrove.murv";

inline constexpr char kPluginName[] = "MURV";
inline constexpr char kProductName[] = "MURV";
inline constexpr char kMfrName[] = "Zentrove";
// Major number in bits 16 and up, minor in bits 8 to 15, patch in bits 0 to 7.
inline constexpr int kVersion = 0x00010000;
inline constexpr uint32_t kUniqueID = FourCharCode("MUR1"); // product code, also the chunk tag
inline constexpr uint32_t kMfrID = FourCharCode("Zntr");

inline constexpr int kNumParams = 5;
inline constexpr int kNumPresets = 1;
// Configurations separated by a blank: mono in and out, stereo in and out.
inline constexpr char kChannelIO[] = "1-1 2-2";
inline constexpr int kLatency = 0;
inline constexpr bool kDoesMidiIn = false;
inline constexpr bool kDoesMidiOut = false;
inline constexpr bool kDoesMPE = false;
inline constexpr bool kDoesStateChunks = false;
inline constexpr int kPluginType = 0; // audio effect

inline constexpr bool kHasUI = true;
inline constexpr int kEditorWidth = 240;
inline constexpr int kEditorHeight = 657;
inline constexpr int kEditorFPS = 60;
inline constexpr int kEditorMinWidth = kEditorWidth / 2;
inline constexpr int kEditorMaxWidth = kEditorWidth * 2;
inline constexpr int kEditorMinHeight = kEditorHeight / 2;
inline constexpr int kEditorMaxHeight = kEditorHeight * 2;
inline constexpr bool kHostResize = false;
// Sub-folder of the shared resources location where the editor looks for
// artwork the bundle lacks.
inline constexpr char kSharedResourcesSubPath[] = "MURV";

// The bundle identifier as the configuration carries it: only the macOS build
// finds its resources through it.
#ifdef OS_MAC
inline constexpr const char* kConfigBundleID = kBundleID;
#else
inline constexpr const char* kConfigBundleID = "";
#endif

// Host description.
inline constexpr uint32_t kAAXCategory = 0x40; // harmonic
// Native codes of the mono and stereo configurations, then their AudioSuite codes.
inline constexpr uint32_t kAAXCodes[] = {FourCharCode("IEF1"), FourCharCode("IEF2"),
                                         FourCharCode("IEA1"), FourCharCode("IEA2")};
inline constexpr char kAAXMidiNodeName[] = "MURV Midi";

} // namespace murvconfig
