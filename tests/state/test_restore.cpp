/*
 * Checks how MURV restores its five values from a chunk: values are clamped and stepped, the
 * chunk's size decides how many are read, non-numbers are skipped, and afterwards the control
 * values, the change count, the host and the editor all follow. Most tests build a HostedMURV,
 * call Initialize so the host parameters exist, restore, and then compare against expectations
 * computed here. ControlsFor gives the control values, Normalised gives the 0..1 values and
 * ExpectHandedOver checks the host's recorded requests. The order tests use ObservedPlug with a
 * logging host instead, and one test reads private filter state through MURVProbe.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/plugin/murv_test_util.h"
#include "tests/state/ObservedPlug.h"
#include "tests/state/StateTestSupport.h"

using namespace statetest;

namespace {

// Volume is held in decibels, and ControlsFor multiplies it by this and takes the exponential, so
// 0 dB gives a control of exp(0) = 1 and -18 dB a value below 1.
constexpr double kDBFactor = 0.1151292546497;
// Ranges in parameter index order (Amount, Area, Mix, Volume, Bypass); Normalised and the
// tolerances below scale by max minus min.
constexpr double kMin[kNumParams] = {0, 0, 0, -18, 0};
constexpr double kMax[kNumParams] = {10, 100, 100, 18, 1};

// The control values that the parameter values should have led to.
ControlValues ControlsFor(const Values& v) {
  // Amount is divided by 10.5 rather than by its maximum of 10, so Amount 10 gives about 0.952,
  // not 1. Area and Mix go from percent to 0..1, and Bypass is truncated to an int32, which
  // matches only because the expected Bypass values are already 0 or 1.
  return {v[kAmount] / 10.5, v[kArea] / 100, v[kMix] / 100, std::exp(v[kVolume] * kDBFactor),
          static_cast<int32_t>(v[kBypass])};
}

// What the host should be handed: each value on the 0..1 scale of its range.
Values Normalised(const Values& v) {
  Values n{};
  // Each value maps linearly onto 0..1 of its range: Volume -6 gives (-6 + 18) / 36 = 1/3, Amount
  // 7 gives 0.7, and Bypass stays as it is.
  for (size_t i = 0; i < n.size(); ++i)
    n[i] = (v[i] - kMin[i]) / (kMax[i] - kMin[i]);
  return n;
}

// The five set-value requests, framed by touch and release, in index order.
void ExpectHandedOver(const murvhost::HostAutomation& automation, const Values& expected) {
  using Kind = murvhost::AutomationEvent::Kind;
  const std::vector<murvhost::AutomationEvent> events = automation.Events();
  // Three events per parameter makes 15 in all, so an extra or missing request fails here; ASSERT
  // only returns from this helper, and the calling test carries on.
  ASSERT_EQ(events.size(), 3u * kNumParams);
  const Values normalised = Normalised(expected);
  for (int i = 0; i < kNumParams; ++i) {
    // Host parameter IDs are the 1-based index as a string, "1" to "5", while the arrays here are
    // 0-based.
    const std::string id = std::to_string(i + 1);
    const auto* e = &events[static_cast<size_t>(3 * i)];
    EXPECT_EQ(e[0].kind, Kind::Touch);
    EXPECT_EQ(e[1].kind, Kind::SetValue);
    EXPECT_EQ(e[2].kind, Kind::Release);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(e[k].parameterID, id);
    // Only the SetValue event carries a value, and it must match the normalised expected value to
    // within 1e-12.
    EXPECT_NEAR(e[1].value, normalised[static_cast<size_t>(i)], 1e-12) << "parameter " << id;
  }
}

} // namespace

// Each stored list is restored into a fresh instance. A value outside its range clamps to the
// nearest bound (Amount 20 to 10, Volume -30 to -18, Area -5 to 0). Bypass rounds to the nearer of
// 0 and 1, with 0.5 going to 1. In-range values such as Area 33.3 are kept as they are.
TEST(Restore, OutOfRangeAndOffStepValuesAreSteppedAndClamped) {
  struct Case {
    std::vector<double> stored;
    Values expected;
  };
  const Case cases[] = {
      {{20, 50, 100, -30, 0.5}, {10, 50, 100, -18, 1}},
      {{0, 50, 100, 0, 0.49}, {0, 50, 100, 0, 0}},
      {{0, 50, 100, 0, 1.7}, {0, 50, 100, 0, 1}},
      {{0, 50, 100, 0, -3}, {0, 50, 100, 0, 0}},
      {{0.05, 50, 100, 0, 1}, {0.05, 50, 100, 0, 1}}, // "Amount" is not stepped
      {{-1, -5, 250, 40, -0.5}, {0, 0, 100, 18, 0}},  // -0.5 rounds away from zero, to -1
      {{7.25, 33.3, 12.5, 17.9, 1}, {7.25, 33.3, 12.5, 17.9, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stored));
    // A new instance per case, so no earlier restore leaves values behind.
    HostedMURV hosted;
    hosted.Initialize();
    // ChangeCount is read after Initialize so that only the restore's raise is counted; it must
    // rise by exactly one however many values change.
    const int32_t changes = ChangeCount(*hosted.plug);
    EXPECT_EQ(hosted.SetChunk(LittleEndianBytes(c.stored)), AAX_SUCCESS);
    EXPECT_EQ(ParamValues(*hosted.plug), c.expected);
    EXPECT_EQ(Controls(*hosted.plug), ControlsFor(c.expected));
    EXPECT_EQ(ChangeCount(*hosted.plug), changes + 1);
    ExpectHandedOver(hosted.automation, c.expected);
  }
}

// The chunk's size field, not the buffer length, decides how much is read, in whole 8-byte values.
// The cases show the rule: the first value that runs out falls back to 0 (Amount 0, Mix 0, Volume
// 0 dB, Bypass off), and every value after it keeps what the instance held in `before`. So 16
// bytes read Amount and Area, set Mix to 0, and keep Volume 6 and Bypass 1.
TEST(Restore, ShortLongAndNegativeSizesFollowTheReadRule) {
  const Values before = {3, 30, 60, 6, 1};
  const std::vector<double> stored = {7, 70, 20, -6, 0};
  struct Case {
    const char* name;
    int values;     // how many of `stored` the data holds
    int extraBytes; // bytes of 0x7F after them
    int32_t sizeField;
    Values expected;
  };
  const Case cases[] = {
      {"40 bytes", 5, 0, 40, {7, 70, 20, -6, 0}},
      {"48 bytes: the tail is ignored", 5, 8, 48, {7, 70, 20, -6, 0}},
      {"32 bytes: Bypass runs out, becomes 0", 4, 0, 32, {7, 70, 20, -6, 0}},
      {"24 bytes: Volume 0 dB, Bypass kept", 3, 0, 24, {7, 70, 20, 0, 1}},
      {"28 bytes: half a value counts as none", 3, 4, 28, {7, 70, 20, 0, 1}},
      {"0 bytes: Amount 0, the rest kept", 0, 0, 0, {0, 30, 60, 6, 1}},
      {"negative size: as 0 bytes", 5, 0, -40, {0, 30, 60, 6, 1}},
      {"size below the data: only fSize bytes", 5, 0, 16, {7, 70, 0, 6, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostedMURV hosted;
    hosted.Initialize();
    // Gives the instance values that differ both from `stored` and from the fallbacks, so kept
    // values can be told apart.
    SetQuietly(*hosted.plug, before);
    const int32_t changes = ChangeCount(*hosted.plug);
    const std::vector<double> values(stored.begin(), stored.begin() + c.values);
    // Record wraps the bytes in a chunk buffer; overwriting fSize afterwards lets the size field
    // disagree with the data actually present, as in the negative and 16-byte cases.
    murvhost::ChunkBuffer record = Record(LittleEndianBytes(values, c.extraBytes));
    record.Get()->fSize = c.sizeField;
    EXPECT_EQ(hosted.plug->SetChunk(kChunkID, record.Get()), AAX_SUCCESS);
    EXPECT_EQ(ParamValues(*hosted.plug), c.expected);
    // Every control value follows its parameter: OnParamChange reached all five.
    EXPECT_EQ(Controls(*hosted.plug), ControlsFor(c.expected));
    EXPECT_EQ(ChangeCount(*hosted.plug), changes + 1);
    ExpectHandedOver(hosted.automation, c.expected);
  }
}

// Amount +inf clamps to 10, Area NaN keeps the current 30, Mix 80 is taken, Volume -inf clamps to
// -18, and Bypass -NaN keeps the current 0.
TEST(Restore, ValueThatIsNotANumberKeepsTheCurrentOneAndInfinitiesClamp) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  HostedMURV hosted;
  hosted.Initialize();
  SetQuietly(*hosted.plug, {3, 30, 60, 6, 0});
  EXPECT_EQ(hosted.SetChunk(LittleEndianBytes({inf, nan, 80, -inf, -nan})), AAX_SUCCESS);
  const Values expected = {10, 30, 80, -18, 0};
  EXPECT_EQ(ParamValues(*hosted.plug), expected);
  EXPECT_EQ(Controls(*hosted.plug), ControlsFor(expected));
  ExpectHandedOver(hosted.automation, expected);
}

// The restore must first change all five parameters, each change followed by its UI notice. Only
// then does it hand all five to the host as touch, set and release, and after that it tells the
// editor, each stage in index order. Change and editor entries use 0-based indices, while host
// entries use 1-based IDs.
TEST(Restore, StepsRunInOrderChangesThenHostThenEditor) {
  std::vector<std::string> log;
  ObservedPlug plug;
  plug.log = &log;
  murvhost::HostController controller("com.zentrove.murv", 44100.0f, AAX_eStemFormat_Mono,
                                      AAX_eStemFormat_Mono);
  LoggingAutomation automation(&log);
  ASSERT_EQ(plug.Initialize(&controller, &automation), AAX_SUCCESS);
  // Drops the entries that Initialize wrote, so the log holds only the restore.
  log.clear();
  const int32_t changes = ChangeCount(plug);

  const murvhost::ChunkBuffer record = Record(LittleEndianBytes({5, 25, 75, 9, 0}));
  EXPECT_EQ(plug.SetChunk(kChunkID, record.Get()), AAX_SUCCESS);

  std::vector<std::string> expected;
  for (int i = 0; i < kNumParams; ++i) { // OnParamReset, preset-recall source 2
    expected.push_back("change " + std::to_string(i) + " source 2 offset -1");
    expected.push_back("ui " + std::to_string(i) + " source 2");
  }
  const Values normalised = Normalised({5, 25, 75, 9, 0});
  for (int i = 0; i < kNumParams; ++i) {
    const std::string id = std::to_string(i + 1);
    expected.push_back("touch " + id);
    // The value is compared as std::to_string text with six decimals, e.g. Mix 75 gives
    // "0.750000".
    expected.push_back("set " + id + " " + std::to_string(normalised[static_cast<size_t>(i)]));
    expected.push_back("release " + id);
  }
  for (int i = 0; i < kNumParams; ++i)
    expected.push_back("editor " + std::to_string(i) + " " +
                       std::to_string(normalised[static_cast<size_t>(i)]) + " normalised");
  EXPECT_EQ(log, expected);
  EXPECT_EQ(ChangeCount(plug), changes + 1);
  plug.Uninitialize();
}

// With the host parameters not connected, no requests are recorded, yet each host parameter
// already reports the restored normalised value right after SetChunk.
TEST(Restore, UnconnectedHostParametersTakeTheValuesAtOnce) {
  std::vector<std::string> log;
  ObservedPlug plug;
  plug.log = &log;
  murvhost::HostController controller("com.zentrove.murv", 48000.0f, AAX_eStemFormat_Stereo,
                                      AAX_eStemFormat_Stereo);
  murvhost::HostAutomation automation;
  // Set before Initialize so that it applies to the parameters Initialize creates.
  automation.SetConnectedByDefault(false);
  ASSERT_EQ(plug.Initialize(&controller, &automation), AAX_SUCCESS);
  // Clears what Initialize produced, so the empty check below sees only the restore.
  automation.ClearEvents();
  log.clear();
  const int32_t changes = ChangeCount(plug);

  const Values restored = {1.5, 80, 40, -3, 0};
  const murvhost::ChunkBuffer record = Record(LittleEndianBytes({1.5, 80, 40, -3, 0}));
  EXPECT_EQ(plug.SetChunk(kChunkID, record.Get()), AAX_SUCCESS);

  EXPECT_TRUE(automation.Events().empty());
  const Values normalised = Normalised(restored);
  for (int i = 0; i < kNumParams; ++i) {
    double value = -1;
    ASSERT_EQ(plug.GetParameterNormalizedValue(std::to_string(i + 1).c_str(), &value), AAX_SUCCESS);
    EXPECT_NEAR(value, normalised[static_cast<size_t>(i)], 1e-12) << "parameter " << i + 1;
  }
  // Taking a value at once is no host update: one change call per parameter
  // and one raise of the change count, as with a connected host.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.rfind("change", 0) == 0; }),
            kNumParams);
  EXPECT_EQ(ChangeCount(plug), changes + 1);
  EXPECT_EQ(ParamValues(plug), restored);
  plug.Uninitialize();
}

// Without Initialize the plug reports zero host parameters; the restore still sets the values, the
// controls and the change count, and simply has nothing to hand to the host.
TEST(Restore, BeforeInitialisationEverythingButTheHandOverRuns) {
  HostedMURV hosted; // not initialised: the host parameters do not exist yet
  int32_t parameters = -1;
  ASSERT_EQ(hosted.plug->GetNumberOfParameters(&parameters), AAX_SUCCESS);
  ASSERT_EQ(parameters, 0);
  const int32_t changes = ChangeCount(*hosted.plug);
  EXPECT_EQ(hosted.SetChunk(LittleEndianBytes({4, 20, 90, -9, 0})), AAX_SUCCESS);
  const Values expected = {4, 20, 90, -9, 0};
  EXPECT_EQ(ParamValues(*hosted.plug), expected);
  EXPECT_EQ(Controls(*hosted.plug), ControlsFor(expected));
  EXPECT_EQ(ChangeCount(*hosted.plug), changes + 1);
  EXPECT_TRUE(hosted.automation.Events().empty());
}

// Restoring must not reset the processing state: the smoother's state and pole and the second
// filter keep their contents.
TEST(Restore, LeavesFilterAndSmootherStateAlone) {
  HostedMURV hosted;
  hosted.Initialize();
  MURVProbe plug(*hosted.plug);
  // An arbitrary marker value, so a restore that cleared or recomputed the smoother would show up
  // here.
  plug.mSmootherState = 0.375;
  const double pole = plug.mSmootherPole;
  const EXMURV filter = plug.mFilters[1];
  EXPECT_EQ(hosted.SetChunk(LittleEndianBytes({10, 100, 100, 0, 1})), AAX_SUCCESS);
  EXPECT_EQ(plug.mSmootherState, 0.375);
  EXPECT_EQ(plug.mSmootherPole, pole);
  // A byte comparison covers every field of the filter, whatever its type holds.
  EXPECT_EQ(std::memcmp(&plug.mFilters[1], &filter, sizeof filter), 0);
}

TEST(Restore, HostAnswersKeepTheRestoredValues) {
  // The host delivers its answers to the set-value requests as updates; they
  // must come back to the same values.
  HostedMURV hosted;
  hosted.Initialize();
  const Values restored = {6.3, 41, 77, -11.3, 0};
  EXPECT_EQ(hosted.SetChunk(LittleEndianBytes({6.3, 41, 77, -11.3, 0})), AAX_SUCCESS);
  // Each pending request comes back as a normalised-value update from the host. Going from
  // normalised to units and back may round, hence the tolerance scaled by each range, e.g. 3.6e-11
  // for Volume's range of 36.
  for (const auto& [id, value] : hosted.automation.TakePendingRequests())
    EXPECT_EQ(
        hosted.plug->UpdateParameterNormalizedValue(id.c_str(), value, AAX_eUpdateSource_Parameter),
        AAX_SUCCESS);
  const Values after = ParamValues(*hosted.plug);
  for (size_t i = 0; i < after.size(); ++i)
    EXPECT_NEAR(after[i], restored[i], 1e-12 * (kMax[i] - kMin[i])) << "parameter " << i;
  // After the answers, the instance must still compare equal to the bytes it was restored from.
  EXPECT_TRUE(hosted.Compare(LittleEndianBytes({6.3, 41, 77, -11.3, 0})));
}
