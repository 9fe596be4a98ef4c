#pragma once

#include <cstdint>

// Channel layouts of audio buses. The low 16 bits hold the channel count, the
// upper 16 bits tell layouts with the same count apart; AAX_eStemFormat_None
// has a count of 0.
enum AAX_EStemFormat : uint32_t {
  AAX_eStemFormat_Mono = 0x00000001,
  AAX_eStemFormat_Stereo = 0x00010002,
  AAX_eStemFormat_LCR = 0x00020003,
  AAX_eStemFormat_LCRS = 0x00030004,
  AAX_eStemFormat_Quad = 0x00040004,
  AAX_eStemFormat_5_0 = 0x00050005,
  AAX_eStemFormat_5_1 = 0x00060006,
  AAX_eStemFormat_6_0 = 0x00070006,
  AAX_eStemFormat_6_1 = 0x00080007,
  AAX_eStemFormat_7_0_SDDS = 0x00090007,
  AAX_eStemFormat_7_1_SDDS = 0x000A0008,
  AAX_eStemFormat_7_0_DTS = 0x000B0007,
  AAX_eStemFormat_7_1_DTS = 0x000C0008,
  AAX_eStemFormat_7_1_2 = 0x000D000A,
  AAX_eStemFormat_Ambi_1_ACN = 0x000E0004,
  AAX_eStemFormat_Ambi_2_ACN = 0x00120009,
  AAX_eStemFormat_Ambi_3_ACN = 0x00130010,
  AAX_eStemFormat_None = 0xFF9C0000,
};

constexpr int32_t AAX_STEM_FORMAT_CHANNEL_COUNT(uint32_t stemFormat) {
  return static_cast<int32_t>(stemFormat & 0xFFFFu);
}
