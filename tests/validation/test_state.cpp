// Stored state through each loaded deliverable: random settings saved and
// restored into a fresh instance (of the same or the other flavour), and
// hostile chunks that must neither crash the instance nor make its output
// anything but finite.

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "tests/validation/ValidationSupport.h"

namespace murvvalid {
namespace {

// Parameterized over the flavour: each test runs once for Mac and once for Win, with no shared
// setup.
class State : public testing::TestWithParam<Flavour> {};

constexpr AAX_CTypeID kChunkID = AAX_FourCC("MUR1");

// Uses EXPECT, not ASSERT, so a failed GetChunk is reported and the test continues with whatever
// `data` then holds.
std::vector<char> Save(murvhost::Instance& instance) {
  std::vector<char> data;
  EXPECT_EQ(instance.GetChunk(kChunkID, &data), AAX_SUCCESS);
  return data;
}

// A stored chunk is five doubles, 8 bytes each and one per parameter in order; the hostile test
// relies on that layout when it reads slot i at byte 8 * i.
std::vector<char> ChunkOf(const double (&values)[5]) {
  std::vector<char> data(40);
  std::memcpy(data.data(), values, 40); // little-endian, as stored
  return data;
}

TEST_P(State, RandomSettingsRestoreIntoAFreshInstance) {
  Random random("state round trip " + std::string(murvhost::FlavourName(GetParam())));
  // In odd rounds the chunk is restored into the same flavour and in even rounds into the other
  // one; rounds divisible by 3 restore into a mono instance. For example, round 0 restores into
  // the other flavour in mono, and round 1 into the same flavour in stereo.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    auto saved = MakeInstance(GetParam(), 2);
    for (const char* id : kParameterIDs)
      ASSERT_EQ(saved->UpdateParameter(id, random.Uniform(0.0, 1.0)), AAX_SUCCESS);
    const std::vector<char> first = Save(*saved);
    ASSERT_EQ(first.size(), 40u);

    // Restored by either deliverable: chunks travel between them.
    const Flavour into =
        round % 2 ? GetParam() : (GetParam() == Flavour::Mac ? Flavour::Win : Flavour::Mac);
    auto restored = MakeInstance(into, round % 3 ? 2 : 1);
    ASSERT_EQ(restored->SetChunk(kChunkID, first), AAX_SUCCESS);
    for (const char* id : kParameterIDs) {
      EXPECT_NEAR(restored->NormalizedValue(id), saved->NormalizedValue(id), 1e-12) << id;
      EXPECT_EQ(restored->ValueText(id), saved->ValueText(id)) << id;
    }
    bool equal = false;
    ASSERT_EQ(restored->CompareChunk(kChunkID, first, &equal), AAX_SUCCESS);
    EXPECT_TRUE(equal);
    // A restored instance must save exactly the bytes it was given, so repeated round trips cannot
    // drift.
    EXPECT_EQ(Save(*restored), first) << "the second save differs from the first";
  }
}

// Chunks a broken or hostile session document may hold.
std::vector<std::pair<std::string, std::vector<char>>> HostileChunks(Random& random) {
  std::vector<std::pair<std::string, std::vector<char>>> chunks;
  const auto bytes = [&random](size_t count) {
    std::vector<char> data(count);
    for (char& byte : data)
      byte = static_cast<char>(random.Byte());
    return data;
  };
  chunks.push_back({"empty", {}});
  // The sizes bracket one value (7 and 8 bytes) and the full 40-byte chunk (39 and 41 bytes).
  for (size_t size : {1, 7, 8, 39, 41, 1000})
    chunks.push_back({std::to_string(size) + " random bytes", bytes(size)});
  for (int i = 0; i < 20; ++i) {
    const size_t size = static_cast<size_t>(random.Int(0, 120));
    chunks.push_back({std::to_string(size) + " random bytes", bytes(size)});
  }
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double signalling = std::numeric_limits<double>::signaling_NaN();
  const double negativeNaN = std::bit_cast<double>(0xFFF8000000000001ull);
  const double denormal = std::numeric_limits<double>::denorm_min();
  const double max = std::numeric_limits<double>::max();
  chunks.push_back({"every value not a number", ChunkOf({kNaN, kNaN, kNaN, kNaN, kNaN})});
  chunks.push_back({"every value a signalling or negative NaN",
                    ChunkOf({signalling, negativeNaN, signalling, negativeNaN, signalling})});
  chunks.push_back({"every value +infinity", ChunkOf({kInf, kInf, kInf, kInf, kInf})});
  chunks.push_back({"every value -infinity", ChunkOf({-kInf, -kInf, -kInf, -kInf, -kInf})});
  chunks.push_back({"infinities and NaN mixed", ChunkOf({kInf, kNaN, -kInf, kNaN, kInf})});
  chunks.push_back({"extremes", ChunkOf({max, -max, denormal, -denormal, max})});
  std::vector<char> longNaN = ChunkOf({kNaN, kInf, kNaN, -kInf, kNaN});
  // The 40 bytes of values are padded to 1000 with 0xFF bytes.
  longNaN.resize(1000, '\xFF');
  chunks.push_back({"1000 bytes of infinities and NaN", longNaN});
  return chunks;
}

TEST_P(State, HostileChunksNeverCrashOrPoisonTheOutput) {
  Random random("state hostile " + std::string(murvhost::FlavourName(GetParam())));
  const auto chunks = HostileChunks(random);
  for (int channels : {1, 2}) {
    // One instance takes them all in turn, rendering after each.
    auto instance = MakeInstance(GetParam(), channels);
    for (const char* id : kParameterIDs)
      ASSERT_EQ(instance->UpdateParameter(id, random.Uniform(0.2, 1.0)), AAX_SUCCESS);
    Audio audio(channels, 2048);
    for (const auto& [name, data] : chunks) {
      SCOPED_TRACE(testing::Message() << channels << " channel(s), " << name);
      // Saved anew for each chunk, so a stored NaN is compared with the state just before that
      // chunk was applied.
      const std::vector<char> before = Save(*instance);
      EXPECT_EQ(instance->SetChunk(kChunkID, data), AAX_SUCCESS);
      for (const char* id : kParameterIDs) {
        const double value = instance->NormalizedValue(id);
        EXPECT_TRUE(value >= 0.0 && value <= 1.0) << id << " holds " << value;
      }
      // A value that is not a number keeps what the parameter held.
      const std::vector<char> after = Save(*instance);
      // Only whole 8-byte slots are checked. A 39-byte chunk checks slots 0 to 3, and a 7-byte
      // chunk checks none.
      for (size_t i = 0; i < 5 && data.size() >= 8 * (i + 1); ++i) {
        double stored = 0.0;
        std::memcpy(&stored, data.data() + 8 * i, 8);
        if (!std::isnan(stored)) continue;
        EXPECT_EQ(std::memcmp(before.data() + 8 * i, after.data() + 8 * i, 8), 0)
            << "parameter " << i + 1 << " changed on a stored NaN";
      }
      audio.FillNoise(random);
      // 2048 frames in 512-frame calls; the ASSERT stops the test at the first chunk that leaves
      // non-finite output.
      RenderInBlocks(*instance, audio, 0, 2048, 512);
      ASSERT_TRUE(OutputsFinite(audio, 2048));

      // Another chunk identifier is refused and changes nothing.
      EXPECT_EQ(instance->SetChunk(0, data), AAX_ERROR_INVALID_CHUNK_ID);
      EXPECT_EQ(Save(*instance), after);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Flavours, State, testing::Values(Flavour::Mac, Flavour::Win),
                         FlavourLabel);

} // namespace
} // namespace murvvalid
