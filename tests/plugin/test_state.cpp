#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/plugin/murv_test_util.h"

namespace {

using Values = std::array<double, kNumParams>;

iplug::IByteChunk ChunkOf(const std::vector<double>& values, int extraBytes = 0) {
  iplug::IByteChunk chunk;
  for (double value : values)
    chunk.Put(&value);
  for (int i = 0; i < extraBytes; ++i) {
    const uint8_t byte = 0x7F;
    chunk.Put(&byte);
  }
  return chunk;
}

Values ParamValues(const MURV& plug) {
  Values values;
  for (int i = 0; i < kNumParams; ++i)
    values[i] = plug.GetParam(i)->Value();
  return values;
}

// Every cached value must be the conversion of its parameter's value: then
// the plug-in was told about every parameter.
void ExpectControlsFollowParams(const MURV& plug) {
  const Values v = ParamValues(plug);
  EXPECT_EQ(plug.mAmountTarget.load(), v[kAmount] / 10.5);
  EXPECT_EQ(plug.mArea.load(), v[kArea] / 100);
  EXPECT_EQ(plug.mMix.load(), v[kMix] / 100);
  EXPECT_EQ(plug.mVolumeGain.load(), std::exp(v[kVolume] * kDBFactor));
  EXPECT_EQ(plug.mProcessOn.load(), static_cast<int32_t>(v[kBypass]));
}

// Moves every parameter away from its default without telling the plug-in,
// so that a restore that skips a parameter's change call shows.
void SetQuietly(MURV& plug, const Values& values) {
  for (int i = 0; i < kNumParams; ++i)
    plug.GetParam(i)->Set(values[i]);
}

} // namespace

TEST(MURVState, DefaultInstanceSerialisesToFortyKnownBytes) {
  auto plug = MakeMURV();
  iplug::IByteChunk chunk;
  ASSERT_TRUE(plug->SerializeState(chunk));
  const uint8_t expected[40] = {0,    0,    0, 0, 0, 0, 0, 0, 0,    0,    0,    0,   0, 0,
                                0x49, 0x40, 0, 0, 0, 0, 0, 0, 0x59, 0x40, 0,    0,   0, 0,
                                0,    0,    0, 0, 0, 0, 0, 0, 0,    0,    0xF0, 0x3F};
  ASSERT_EQ(chunk.Size(), 40);
  EXPECT_EQ(std::memcmp(chunk.GetData(), expected, 40), 0);
}

TEST(MURVState, RestoreStepsAndClampsEveryValue) {
  struct Case {
    std::vector<double> stored;
    Values expected;
  };
  const Case cases[] = {
      {{20, 50, 100, -30, 0.5}, {10, 50, 100, -18, 1}}, {{0, 50, 100, 0, 0.49}, {0, 50, 100, 0, 0}},
      {{0, 50, 100, 0, 1.7}, {0, 50, 100, 0, 1}},       {{0, 50, 100, 0, -3}, {0, 50, 100, 0, 0}},
      {{0.05, 50, 100, 0, 1}, {0.05, 50, 100, 0, 1}}, // "Amount" is not stepped
      {{-1, -5, 250, 40, 0}, {0, 0, 100, 18, 0}},
  };
  for (const Case& c : cases) {
    auto plug = MakeMURV();
    EXPECT_EQ(plug->UnserializeState(ChunkOf(c.stored), 0), 40);
    EXPECT_EQ(ParamValues(*plug), c.expected) << "Bypass stored " << c.stored[kBypass];
    ExpectControlsFollowParams(*plug);
  }
}

TEST(MURVState, ShortAndLongDataFollowTheReadRule) {
  const Values before = {3, 30, 60, 6, 1};
  struct Case {
    int nValues;
    int extraBytes;
    Values expected;
  };
  // The stored values are 7, 70, 20, -6, 0; the values "before" are in place.
  const Case cases[] = {
      {5, 0, {7, 70, 20, -6, 0}}, // 40 bytes
      {5, 8, {7, 70, 20, -6, 0}}, // 48 bytes: the tail is ignored
      {4, 0, {7, 70, 20, -6, 0}}, // 32 bytes: "Bypass" runs out and becomes 0
      {3, 0, {7, 70, 20, 0, 1}},  // 24 bytes: "Volume" 0 dB, "Bypass" kept
      {0, 0, {0, 30, 60, 6, 1}},  // 0 bytes: "Amount" 0, the rest kept
      {3, 4, {7, 70, 20, 0, 1}},  // 28 bytes: a partial value counts as missing
  };
  const std::vector<double> stored = {7, 70, 20, -6, 0};
  for (const Case& c : cases) {
    auto plug = MakeMURV();
    SetQuietly(*plug, before);
    const std::vector<double> data(stored.begin(), stored.begin() + c.nValues);
    const int end = plug->UnserializeState(ChunkOf(data, c.extraBytes), 0);
    EXPECT_EQ(end, c.nValues == 5 ? 40 : -1);
    EXPECT_EQ(ParamValues(*plug), c.expected) << c.nValues << " values + " << c.extraBytes;
    ExpectControlsFollowParams(*plug);
  }
}

TEST(MURVState, StoredValueThatIsNotANumberKeepsTheCurrentValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto plug = MakeMURV();
  SetQuietly(*plug, {3, 30, 60, 6, 0});
  EXPECT_EQ(plug->UnserializeState(ChunkOf({inf, nan, 80, -inf, nan}), 0), 40);
  const Values expected = {10, 30, 80, -18, 0};
  EXPECT_EQ(ParamValues(*plug), expected);
  ExpectControlsFollowParams(*plug);
}

TEST(MURVState, CompareWithinTheFloatThreshold) {
  struct Case {
    double volume;
    bool equal;
  };
  const Case cases[] = {{0.00002, false}, {0.000001, true}, {0.00001, true}, {0.0, true}};
  auto plug = MakeMURV();
  for (const Case& c : cases) {
    const iplug::IByteChunk chunk = ChunkOf({0, 50, 100, c.volume, 1});
    EXPECT_EQ(plug->CompareState(chunk.GetData(), 0), c.equal) << "Volume " << c.volume;
  }
}

TEST(MURVState, RestoredChunkComparesEqualAndRoundTrips) {
  auto plug = MakeMURV();
  const iplug::IByteChunk stored = ChunkOf({2.5, 12.25, 33, -7.5, 0});
  plug->UnserializeState(stored, 0);
  EXPECT_TRUE(plug->CompareState(stored.GetData(), 0));

  // A second instance restored from the first's chunk holds the same values.
  iplug::IByteChunk saved;
  ASSERT_TRUE(plug->SerializeState(saved));
  EXPECT_EQ(std::memcmp(saved.GetData(), stored.GetData(), 40), 0);
  auto other = MakeMURV();
  other->UnserializeState(saved, 0);
  EXPECT_EQ(ParamValues(*other), ParamValues(*plug));
}
