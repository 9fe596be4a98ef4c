/*
 * Checks CompareActiveChunk against records built byte by byte. A table of cases sets which
 * differences count: on Volume, 0.00002 differs and 0.000001 does not; a difference lost in
 * conversion to float does not count; NaN or a value beyond the float range does not match; a
 * record shorter than five doubles does not match; extra bytes after them are ignored; and a
 * record under another identifier is reported equal. Further tests require equality right after a
 * restore of the same record unless a value was clamped, and no side effect from comparing.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/state/ObservedPlug.h"
#include "tests/state/StateTestSupport.h"

using namespace statetest;

TEST(Compare, ThresholdLengthAndIdentifier) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One comparison: the record's data and identifier, and whether the instance must call it equal
  // to its state.
  struct Case {
    const char* name;
    std::vector<char> data;
    AAX_CTypeID id;
    bool equal;
  };
  // The instance holds its defaults: 0, 50, 100, 0, 1.
  const Case cases[] = {
      {"the same values", LittleEndianBytes({0, 50, 100, 0, 1}), kChunkID, true},
      {"Volume 0.00002", LittleEndianBytes({0, 50, 100, 0.00002, 1}), kChunkID, false},
      {"Volume 0.000001", LittleEndianBytes({0, 50, 100, 0.000001, 1}), kChunkID, true},
      // As a float, 0.00001 lies just below the double threshold.
      {"Volume 0.00001", LittleEndianBytes({0, 50, 100, 0.00001, 1}), kChunkID, true},
      {"Volume -0.00002", LittleEndianBytes({0, 50, 100, -0.00002, 1}), kChunkID, false},
      {"Amount 0.5", LittleEndianBytes({0.5, 50, 100, 0, 1}), kChunkID, false},
      {"Bypass 0", LittleEndianBytes({0, 50, 100, 0, 0}), kChunkID, false},
      // 50.0000001 becomes the float 50: no difference at all.
      {"Area 50.0000001", LittleEndianBytes({0, 50.0000001, 100, 0, 1}), kChunkID, true},
      {"Volume beyond the float range", LittleEndianBytes({0, 50, 100, 1e300, 1}), kChunkID, false},
      {"not a number", LittleEndianBytes({0, 50, 100, nan, 1}), kChunkID, false},
      {"32 bytes", LittleEndianBytes({0, 50, 100, 0}), kChunkID, false},
      {"no bytes", {}, kChunkID, false},
      {"48 bytes: the tail is ignored", LittleEndianBytes({0, 50, 100, 0, 1}, 8), kChunkID, true},
      {"another identifier, other values", LittleEndianBytes({9, 9, 9, 9, 0}), AAX_FourCC("prms"),
       true},
      {"another identifier, no bytes", {}, 0, true},
  };
  // One instance serves all cases; it keeps its defaults because comparing changes no state.
  HostedMURV hosted;
  hosted.Initialize();
  for (const Case& c : cases)
    EXPECT_EQ(hosted.Compare(c.data, c.id), c.equal) << c.name;

  // The size field decides, not the bytes behind it.
  murvhost::ChunkBuffer record = Record(LittleEndianBytes({0, 50, 100, 0, 1}));
  // The data still holds all 40 bytes, but a size of 39 must make the record too short to match.
  record.Get()->fSize = 39;
  // Seeded with 1 so the expectation proves the call wrote 0.
  AAX_CBoolean equal = 1;
  EXPECT_EQ(hosted.plug->CompareActiveChunk(record.Get(), &equal), AAX_SUCCESS);
  EXPECT_EQ(equal, 0);
  // A negative size must also succeed and report not equal.
  record.Get()->fSize = -40;
  equal = 1;
  EXPECT_EQ(hosted.plug->CompareActiveChunk(record.Get(), &equal), AAX_SUCCESS);
  EXPECT_EQ(equal, 0);
}

TEST(Compare, EqualRightAfterARestoreOfTheSameRecord) {
  const std::vector<std::vector<double>> records = {{0, 50, 100, 0, 1},
                                                    {10, 0, 0, -18, 0},
                                                    {0.05, 99.9, 0.1, 17.9, 1},
                                                    {3.3, 66.6, 12.3, -0.1, 0}};
  for (const auto& values : records) {
    // A fresh instance per record, so each comparison follows only its own restore.
    HostedMURV hosted;
    hosted.Initialize();
    ASSERT_EQ(hosted.SetChunk(LittleEndianBytes(values)), AAX_SUCCESS);
    EXPECT_TRUE(hosted.Compare(LittleEndianBytes(values))) << ::testing::PrintToString(values);
  }
  // A record whose values were clamped on the way in no longer matches.
  HostedMURV hosted;
  hosted.Initialize();
  // Amount 20 lies above its range of 0 to 10; the restore stores 10, so afterwards only the
  // clamped record matches.
  ASSERT_EQ(hosted.SetChunk(LittleEndianBytes({20, 50, 100, 0, 1})), AAX_SUCCESS);
  EXPECT_FALSE(hosted.Compare(LittleEndianBytes({20, 50, 100, 0, 1})));
  EXPECT_TRUE(hosted.Compare(LittleEndianBytes({10, 50, 100, 0, 1})));
}

TEST(Compare, ChangesNothing) {
  std::vector<std::string> log;
  // ObservedPlug logs every change hook and editor value, so any side effect of comparing shows in
  // `log`.
  ObservedPlug plug;
  plug.log = &log;
  murvhost::HostController controller("com.zentrove.murv", 48000.0f, AAX_eStemFormat_Stereo,
                                      AAX_eStemFormat_Stereo);
  murvhost::HostAutomation automation;
  ASSERT_EQ(plug.Initialize(&controller, &automation), AAX_SUCCESS);
  automation.ClearEvents();
  // Clears whatever initialisation logged or posted, so only what the comparisons cause remains.
  log.clear();
  const Values before = ParamValues(plug);
  const int32_t changes = ChangeCount(plug);

  // Includes a two-value record and one with out-of-range values and 16 extra bytes, each under
  // both identifiers.
  for (const auto& data :
       {LittleEndianBytes({1, 2, 3, 4, 0}), LittleEndianBytes({0, 50, 100, 0, 1}),
        LittleEndianBytes({1, 2}), LittleEndianBytes({20, -5, 300, 40, 0.5}, 16)}) {
    for (AAX_CTypeID id : {kChunkID, AAX_FourCC("prms")}) {
      const murvhost::ChunkBuffer record = Record(data, id);
      AAX_CBoolean equal = 0;
      // The equal flag goes unchecked; only success and the absence of side effects matter here.
      EXPECT_EQ(plug.CompareActiveChunk(record.Get(), &equal), AAX_SUCCESS);
    }
  }
  EXPECT_EQ(ParamValues(plug), before);
  EXPECT_EQ(ChangeCount(plug), changes);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(automation.Events().empty());
  // Called directly because this plug-in is built without HostedMURV, whose destructor would do
  // it.
  plug.Uninitialize();
}
