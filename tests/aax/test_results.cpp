/*
 * Checks the AAX result-code helpers. Each named code keeps its number and its name, and
 * AAX_ResultText writes a code as "NAME (number)", falling back to AAX_UNKNOWN_RESULT. No two
 * codes in -20100..0 share a name. AAX_FourCC packs four characters with the first in the top
 * byte, and AAX_FourCCText turns a code back into text. Stem formats keep their channel count in
 * the low 16 bits.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AAX.h"
#include "AAX_Errors.h"
#include "AAX_StemFormats.h"

// Each row ties an enum value to both its number and its string, so a renumbered code and a
// renamed string each fail their own row.
TEST(ResultCodes, CarryTheirNamesAndNumbers) {
  const struct {
    AAX_Result code;
    int32_t value;
    const char* name;
  } cases[] = {
      {AAX_SUCCESS, 0, "AAX_SUCCESS"},
      {AAX_ERROR_INVALID_PARAMETER_ID, -20001, "AAX_ERROR_INVALID_PARAMETER_ID"},
      {AAX_ERROR_NULL_OBJECT, -20004, "AAX_ERROR_NULL_OBJECT"},
      {AAX_ERROR_INVALID_CHUNK_INDEX, -20006, "AAX_ERROR_INVALID_CHUNK_INDEX"},
      {AAX_ERROR_INVALID_CHUNK_ID, -20007, "AAX_ERROR_INVALID_CHUNK_ID"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.code, c.value);
    EXPECT_STREQ(AAX_ResultName(c.code), c.name);
  }
  EXPECT_EQ(AAX_ResultText(AAX_ERROR_NULL_OBJECT), "AAX_ERROR_NULL_OBJECT (-20004)");
  // -1 has no name, yet the text still carries the number, so unknown results stay identifiable in
  // logs.
  EXPECT_EQ(AAX_ResultText(-1), "AAX_UNKNOWN_RESULT (-1)");
}

TEST(ResultCodes, EveryNamedCodeHasItsOwnValueAndName) {
  std::set<std::string> names;
  int named = 0;
  // Every value from -20100 to 0 is tried; set::insert returns false in .second when a name was
  // already taken by an earlier code.
  for (AAX_Result code = -20100; code <= 0; ++code) {
    const std::string name = AAX_ResultName(code);
    if (name == "AAX_UNKNOWN_RESULT") continue;
    ++named;
    EXPECT_TRUE(names.insert(name).second) << name << " names two codes";
  }
  // The floor of five matches the five named codes tabled above, so a scan that finds nothing
  // cannot pass.
  EXPECT_GE(named, 5);
}

TEST(FourCharacterCodes, PutTheFirstCharacterInTheTopByte) {
  EXPECT_EQ(AAX_FourCC("IEF1"), 0x49454631u);
  EXPECT_EQ(AAX_FourCC("IEF2"), 0x49454632u);
  EXPECT_EQ(AAX_FourCC("IEA1"), 0x49454131u);
  EXPECT_EQ(AAX_FourCC("IEA2"), 0x49454132u);
  EXPECT_EQ(AAX_kNoCode, 0x6E6F6E65u);
  EXPECT_EQ(AAX_FourCC('M', 'U', 'R', '1'), AAX_FourCC("MUR1"));
  EXPECT_EQ(AAX_FourCCText(0x4D555231u), "MUR1");
}

// The high half and the low half are read separately: 0x00130010 has 0x0010, so 16 channels, and
// None's 0xFF9C0000 has 0 in its low half, so 0 channels.
TEST(StemFormats, HoldTheChannelCountInTheLowBits) {
  const struct {
    AAX_EStemFormat format;
    uint32_t value;
    int32_t channels;
  } cases[] = {
      {AAX_eStemFormat_Mono, 0x00000001, 1},        {AAX_eStemFormat_Stereo, 0x00010002, 2},
      {AAX_eStemFormat_LCR, 0x00020003, 3},         {AAX_eStemFormat_Ambi_1_ACN, 0x000E0004, 4},
      {AAX_eStemFormat_5_0, 0x00050005, 5},         {AAX_eStemFormat_5_1, 0x00060006, 6},
      {AAX_eStemFormat_7_0_DTS, 0x000B0007, 7},     {AAX_eStemFormat_7_1_DTS, 0x000C0008, 8},
      {AAX_eStemFormat_Ambi_2_ACN, 0x00120009, 9},  {AAX_eStemFormat_7_1_2, 0x000D000A, 10},
      {AAX_eStemFormat_Ambi_3_ACN, 0x00130010, 16}, {AAX_eStemFormat_None, 0xFF9C0000, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(c.format), c.value);
    EXPECT_EQ(AAX_STEM_FORMAT_CHANNEL_COUNT(c.format), c.channels);
  }
}
