/*
 * Checks iplug::AAX_StemFormatForChannels against the stem numbers the host expects for each
 * channel count; every unsupported, zero, negative or extreme count must map to kNone. It also
 * checks that each supported layout from 1 to 16 channels carries its own channel count.
 */
#include <gtest/gtest.h>

#include <climits>

#include "AAX_CIPlugParameters.h"

namespace {

struct StemCase {
  int channels;
  uint32_t format;
};

// The stem formats as the host knows them, written out as numbers.
constexpr uint32_t kNone = 0xFF9C0000;
// 65537 must give kNone even though its low 16 bits equal 1.
constexpr StemCase kStemCases[] = {
    {1, 0x00000001},  {2, 0x00010002},  {3, 0x00020003},  {4, 0x000E0004}, {5, 0x00050005},
    {6, 0x00060006},  {7, 0x000B0007},  {8, 0x000C0008},  {9, 0x00120009}, {10, 0x000D000A},
    {11, kNone},      {12, kNone},      {13, kNone},      {14, kNone},     {15, kNone},
    {16, 0x00130010}, {17, kNone},      {64, kNone},      {0, kNone},      {-1, kNone},
    {-2, kNone},      {INT_MIN, kNone}, {INT_MAX, kNone}, {65537, kNone},  {0x10001, kNone},
};

} // namespace

TEST(StemTable, GivesTheLayoutOfEachChannelCount) {
  for (const StemCase& c : kStemCases) {
    SCOPED_TRACE(c.channels);
    EXPECT_EQ(static_cast<uint32_t>(iplug::AAX_StemFormatForChannels(c.channels)), c.format);
  }
}

TEST(StemTable, EveryLayoutCarriesItsOwnChannelCount) {
  for (int channels = 1; channels <= 16; ++channels) {
    const uint32_t format = iplug::AAX_StemFormatForChannels(channels);
    // Counts without a layout are skipped, so only real formats are checked.
    if (format == kNone) continue;
    EXPECT_EQ(AAX_STEM_FORMAT_CHANNEL_COUNT(format), channels) << channels;
  }
}
