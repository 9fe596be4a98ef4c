/*
 * Checks MURV's answers to the host's chunk calls after a host-style initialisation: one chunk at
 * index 0 with a fixed identifier, the size and bytes of the default state, serialisation of the
 * values current at each call, and refusal of other identifiers, indices and null pointers. Each
 * test gets a fresh HostedMURV from the fixture, initialised in SetUp, and builds records through
 * ChunkBuffer. Where a call is refused, the tests also require zeroed or untouched outputs, and
 * unchanged parameters, control values, change count and automation events.
 */
#include <climits>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/state/StateTestSupport.h"

using namespace statetest;

namespace {

// The default instance's chunk, byte by byte as documented for hosts: Amount 0,
// Area 50, Mix 100, Volume 0, Bypass 1 as little-endian doubles.
const unsigned char kDefaultChunk[40] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // Amount 0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x40, // Area 50
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0x40, // Mix 100
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // Volume 0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, // Bypass 1
};

class ChunkAnswers : public ::testing::Test {
protected:
  void SetUp() override { hosted.Initialize(); }
  HostedMURV hosted;
  // Members initialise in declaration order, so `hosted` already holds the plug-in this reference
  // binds to.
  MURV& plug = *hosted.plug;
};

} // namespace

TEST_F(ChunkAnswers, OneChunkTaggedWithTheProductCode) {
  int32_t count = 0;
  ASSERT_EQ(plug.GetNumberOfChunks(&count), AAX_SUCCESS);
  EXPECT_EQ(count, 1);
  AAX_CTypeID id = 0;
  ASSERT_EQ(plug.GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
  EXPECT_EQ(id, 0x4D555231u); // "MUR1", first character most significant
}

TEST_F(ChunkAnswers, IndexOtherThanZeroHasNoChunk) {
  for (int32_t index : {1, -1, 2, INT_MAX, INT_MIN}) {
    // Seeded with a non-zero pattern so that the expectation below proves a refused call writes 0.
    AAX_CTypeID id = 0x12345678;
    EXPECT_EQ(plug.GetChunkIDFromIndex(index, &id), AAX_ERROR_INVALID_CHUNK_INDEX) << index;
    EXPECT_EQ(id, 0u) << index;
  }
}

TEST_F(ChunkAnswers, DefaultInstanceHandsOutTheDocumentedFortyBytes) {
  uint32_t size = 0;
  ASSERT_EQ(plug.GetChunkSize(kChunkID, &size), AAX_SUCCESS);
  EXPECT_EQ(size, 40u);

  // Room for more than asked, filled with a pattern: the plug-in writes the
  // size field and 40 data bytes, nothing else of the record.
  murvhost::ChunkBuffer buffer(48);
  AAX_SPlugInChunk* record = buffer.Get();
  // Every data byte starts as 0xAA, so any write past byte 40 shows; fSize starts at 48 and must
  // come back as 40.
  std::memset(record->fData, 0xAA, 48);
  record->fSize = 48;
  record->fVersion = 3;
  record->fChunkID = kChunkID;
  record->fManID = AAX_FourCC("Zntr");
  ASSERT_EQ(plug.GetChunk(kChunkID, record), AAX_SUCCESS);
  EXPECT_EQ(record->fSize, 40);
  EXPECT_EQ(std::memcmp(record->fData, kDefaultChunk, 40), 0);
  for (int i = 40; i < 48; ++i)
    EXPECT_EQ(static_cast<unsigned char>(record->fData[i]), 0xAA) << "byte " << i;
  // Header fields other than fSize must come back exactly as set above.
  EXPECT_EQ(record->fVersion, 3);
  EXPECT_EQ(record->fChunkID, kChunkID);
  EXPECT_EQ(record->fManID, AAX_FourCC("Zntr"));
}

TEST_F(ChunkAnswers, EveryCallSerialisesTheCurrentValues) {
  uint32_t size = 0;
  ASSERT_EQ(plug.GetChunkSize(kChunkID, &size), AAX_SUCCESS);
  // A change between the size query and the chunk must show in the chunk.
  const Values values = {2.5, 12.25, 33, -7.5, 0};
  SetQuietly(plug, values);
  murvhost::ChunkBuffer buffer(size);
  buffer.Get()->fSize = static_cast<int32_t>(size);
  ASSERT_EQ(plug.GetChunk(kChunkID, buffer.Get()), AAX_SUCCESS);
  std::vector<char> data;
  ASSERT_TRUE(buffer.Data(&data));
  EXPECT_EQ(data, LittleEndianBytes({2.5, 12.25, 33, -7.5, 0}));
}

TEST_F(ChunkAnswers, OtherIdentifiersAreRefusedAndChangeNothing) {
  const Values before = {3, 30, 60, 6, 0};
  // Stores a known non-default state through the real identifier, so the refused calls below have
  // something to leave alone.
  hosted.SetChunk(LittleEndianBytes({3, 30, 60, 6, 0}));
  const ControlValues controls = Controls(plug);
  const int32_t changes = ChangeCount(plug);
  // Drops the events from that restore so the emptiness check sees only the refused calls.
  hosted.automation.ClearEvents();

  for (AAX_CTypeID id : {AAX_CTypeID(0), AAX_FourCC("prms"), AAX_FourCC("MUR2"), AAX_FourCC("mur1"),
                         AAX_FourCC("1RUM"), AAX_CTypeID(0xFFFFFFFF)}) {
    SCOPED_TRACE(AAX_FourCCText(id));
    uint32_t size = 99;
    EXPECT_EQ(plug.GetChunkSize(id, &size), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(size, 0u);

    murvhost::ChunkBuffer buffer(40);
    std::memset(buffer.Get()->fData, 0x55, 40);
    buffer.Get()->fSize = 40;
    // Snapshots the header and all 40 data bytes so a refused GetChunk can be shown to write
    // nothing, fSize included.
    const std::vector<char> untouched(reinterpret_cast<const char*>(buffer.Get()),
                                      reinterpret_cast<const char*>(buffer.Get()) +
                                          AAX_kPlugInChunkHeaderSize + 40);
    EXPECT_EQ(plug.GetChunk(id, buffer.Get()), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(std::memcmp(buffer.Get(), untouched.data(), untouched.size()), 0);

    EXPECT_EQ(hosted.SetChunk(LittleEndianBytes({9, 90, 10, -12, 1}), id),
              AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(ParamValues(plug), before);
    EXPECT_EQ(Controls(plug), controls);
    EXPECT_EQ(ChangeCount(plug), changes);
    EXPECT_TRUE(hosted.automation.Events().empty());
  }
}

TEST_F(ChunkAnswers, MissingRecordOrOutputIsRefused) {
  EXPECT_EQ(plug.GetChunkIDFromIndex(0, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(plug.GetChunkSize(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(plug.GetChunk(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
  const int32_t changes = ChangeCount(plug);
  // A null record on SetChunk must also leave the change count as it was.
  EXPECT_EQ(plug.SetChunk(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(ChangeCount(plug), changes);
  const murvhost::ChunkBuffer record = Record(LittleEndianBytes({0, 50, 100, 0, 1}));
  AAX_CBoolean equal = 0;
  EXPECT_EQ(plug.CompareActiveChunk(nullptr, &equal), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(plug.CompareActiveChunk(record.Get(), nullptr), AAX_ERROR_NULL_OBJECT);
}
