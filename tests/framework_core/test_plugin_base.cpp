/*
 * Tests for the plug-in base class: configuration getters, version text, the parameter reset and
 * restore hooks, the path of an editor value to host and plug-in, and serializing, restoring and
 * comparing state. RecordingPlugin overrides each notification hook so that it appends one text
 * line to `events`. Each test can then check both the stored values and the exact order in which
 * the hooks fire. ChunkOf packs doubles in the layout SerializeState writes, one 8-byte double per
 * parameter in index order. ResetEvents builds the hook sequence of a full reset, which also ends
 * every restore.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IPlugAPIBase.h"

using iplug::IParam;

namespace {

// Only the version varies between tests. KeepsTheConfiguration reads the other arguments back
// through the getters, so changing one here means changing its expectation there.
iplug::Config TestConfig(int version = 0x00010000) {
  return iplug::Config(3, 1, "1-1", "Plug", "Product", "Maker", version, 0x41424344, 0x45464748, 0,
                       false, false, false, false, 0, true, 200, 100, 100, 400, 50, 200, false,
                       "org.example.plug");
}

// Three parameters: a continuous one, a stepped integer and another
// continuous one. Records every hook in the order it runs.
class RecordingPlugin : public iplug::IPlugAPIBase {
public:
  // The ranges keep normalized values simple: Gain 5 on -10..10 is (5+10)/20 = 0.75, Switch 1 on
  // 0..3 is 1/3, and Mix 50 on 0..100 is 0.5.
  explicit RecordingPlugin(int version = 0x00010000) : IPlugAPIBase(TestConfig(version)) {
    GetParam(0)->InitDouble("Gain", 0.0, -10.0, 10.0, 0.1, "dB");
    GetParam(1)->InitInt("Switch", 1, 0, 3);
    GetParam(2)->InitDouble("Mix", 50.0, 0.0, 100.0, 1.0, "%");
  }

  // The source is printed as its integer and the offset as given. Forwarding to the base is what
  // yields the "change" entry that follows "hook" in the expected sequences.
  void OnParamChange(int paramIdx, iplug::EParamSource source, int sampleOffset) override {
    Record("hook " + std::to_string(paramIdx) + " " + std::to_string(source) + " " +
           std::to_string(sampleOffset));
    IPlugAPIBase::OnParamChange(paramIdx, source, sampleOffset);
  }
  // The value is read at call time, so the entry shows whether the parameter was already updated
  // when the plug-in was told.
  void OnParamChange(int paramIdx) override {
    Record("change " + std::to_string(paramIdx) + " value " + Value(paramIdx));
  }
  void OnParamChangeUI(int paramIdx, iplug::EParamSource source) override {
    Record("ui " + std::to_string(paramIdx) + " " + std::to_string(source));
  }
  // Both the normalized value sent and the stored real value are logged. A test can therefore see
  // that storing happens before the host is informed.
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override {
    Record("host " + std::to_string(paramIdx) + " " + Number(normalizedValue) + " value " +
           Value(paramIdx));
  }
  // Values bound for the editor are tagged normalized or real, because OnRestoreState is expected
  // to send normalized ones.
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override {
    Record("editor " + std::to_string(paramIdx) + " " + Number(value) + " " +
           (normalized ? "normalized" : "real"));
  }

  // Construction records nothing, so every test starts with an empty list;
  // ValueForAnUnknownIndexIsIgnored relies on that.
  std::vector<std::string> events;

private:
  // %g keeps six significant digits and drops trailing zeros, giving "0.333333" for 1/3 and "50"
  // for 50.0.
  static std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }
  std::string Value(int paramIdx) const { return Number(GetParam(paramIdx)->Value()); }
  void Record(std::string event) { events.push_back(std::move(event)); }
};

// Put appends the bytes of each double, so three values make 24 bytes, the same size
// SerializeState writes for three parameters.
iplug::IByteChunk ChunkOf(std::vector<double> values) {
  iplug::IByteChunk chunk;
  for (double value : values)
    chunk.Put(&value);
  return chunk;
}

// The 2 in each hook entry is kPresetRecall as std::to_string prints it, and -1 is the sample
// offset a reset passes.
std::vector<std::string> ResetEvents(const char* gain, const char* sw, const char* mix) {
  // OnParamReset(kPresetRecall): the hook, the plug-in's change and the UI
  // hook for each index in order.
  return {"hook 0 2 -1", std::string("change 0 value ") + gain, "ui 0 2",
          "hook 1 2 -1", std::string("change 1 value ") + sw,   "ui 1 2",
          "hook 2 2 -1", std::string("change 2 value ") + mix,  "ui 2 2"};
}

} // namespace

// GetPreset and GetParam must give nullptr both one past the end and at -1. The preset exists but
// is not yet initialized.
TEST(PluginBase, KeepsTheConfiguration) {
  RecordingPlugin plug;
  EXPECT_STREQ(plug.GetPluginName(), "Plug");
  EXPECT_STREQ(plug.GetProductName(), "Product");
  EXPECT_STREQ(plug.GetMfrName(), "Maker");
  EXPECT_STREQ(plug.GetBundleID(), "org.example.plug");
  EXPECT_EQ(plug.GetUniqueID(), 0x41424344);
  EXPECT_EQ(plug.GetMfrID(), 0x45464748);
  EXPECT_EQ(plug.NParams(), 3);
  EXPECT_EQ(plug.NPresets(), 1);
  ASSERT_NE(plug.GetPreset(0), nullptr);
  EXPECT_FALSE(plug.GetPreset(0)->initialized);
  EXPECT_EQ(plug.GetPreset(1), nullptr);
  EXPECT_EQ(plug.GetParam(3), nullptr);
  EXPECT_EQ(plug.GetParam(-1), nullptr);
  EXPECT_EQ(plug.GetEditorWidth(), 200);
  EXPECT_EQ(plug.GetEditorHeight(), 100);
  EXPECT_EQ(plug.GetMinWidth(), 100);
  EXPECT_EQ(plug.GetMaxWidth(), 400);
  EXPECT_EQ(plug.GetMinHeight(), 50);
  EXPECT_EQ(plug.GetMaxHeight(), 200);
}

// The version packs major in the top 16 bits, minor in the next 8 and the last number in the low
// 8. For example, 0x010AFF0C gives 0x010A = 266, 0xFF = 255 and 0x0C = 12.
TEST(PluginBase, VersionText) {
  struct Case {
    int version;
    const char* text;
  };
  const Case cases[] = {
      {0x00010000, "v1.0.0"}, {0x00020305, "v2.3.5"}, {0x010AFF0C, "v266.255.12"}};
  for (const Case& c : cases) {
    RecordingPlugin plug(c.version);
    WDL_String text;
    plug.GetPluginVersionStr(text);
    EXPECT_STREQ(text.Get(), c.text);
  }
}

TEST(EditorDelegate, ParamResetRunsEveryHookInIndexOrder) {
  RecordingPlugin plug;
  plug.OnParamReset(iplug::kPresetRecall);
  EXPECT_EQ(plug.events, ResetEvents("0", "1", "50"));
}

// OnRestoreState sends only editor updates, with no hooks. Gain 5 gives 0.75, Switch 1 gives 1/3
// printed as 0.333333, and Mix 50 gives 0.5.
TEST(EditorDelegate, RestoreStateSendsNormalizedValuesToTheEditor) {
  RecordingPlugin plug;
  plug.GetParam(0)->Set(5.0);
  plug.OnRestoreState();
  const std::vector<std::string> expected = {
      "editor 0 0.75 normalized", "editor 1 0.333333 normalized", "editor 2 0.5 normalized"};
  EXPECT_EQ(plug.events, expected);
}

// The host receives the normalized 0.6 that came in, while the parameter already holds the stepped
// 2. Only after that do the hook (source printed as 3) and the change run.
TEST(APIBase, EditorValueIsStoredThenReportedThenHandedToThePlugin) {
  RecordingPlugin plug;
  plug.SendParameterValueFromUI(1, 0.6); // 1.8 on 0 ... 3, stepped to 2
  const std::vector<std::string> expected = {"host 1 0.6 value 2", "hook 1 3 -1",
                                             "change 1 value 2"};
  EXPECT_EQ(plug.events, expected);
}

// Index 3 is one past the end and -1 is below it. Both must return before any hook or host call.
TEST(APIBase, ValueForAnUnknownIndexIsIgnored) {
  RecordingPlugin plug;
  plug.SetParameterValue(3, 0.5);
  plug.SetParameterValue(-1, 0.5);
  EXPECT_TRUE(plug.events.empty());
}

TEST(PluginState, SerializeWritesEveryValueInIndexOrder) {
  RecordingPlugin plug;
  plug.GetParam(0)->Set(-2.5);
  iplug::IByteChunk chunk;
  ASSERT_TRUE(plug.SerializeState(chunk));
  ASSERT_EQ(chunk.Size(), 24);
  double values[3];
  // memcpy reads the chunk back as native doubles, matching how Put wrote them.
  std::memcpy(values, chunk.GetData(), sizeof values);
  EXPECT_EQ(values[0], -2.5);
  EXPECT_EQ(values[1], 1.0);
  EXPECT_EQ(values[2], 50.0);
}

// Reading starts after the 4-byte prefix and consumes three doubles, so the returned end is 4 + 24
// = 28. The fourth value, 99, stays unread.
TEST(PluginState, RestoreReadsFromTheStartPositionAndReportsTheEnd) {
  RecordingPlugin plug;
  iplug::IByteChunk chunk;
  const uint32_t prefix = 0xFFFFFFFF;
  chunk.Put(&prefix);
  for (double value : {3.0, 2.0, 75.0, 99.0})
    chunk.Put(&value);
  EXPECT_EQ(plug.UnserializeState(chunk, 4), 28);
  EXPECT_EQ(plug.GetParam(0)->Value(), 3.0);
  EXPECT_EQ(plug.GetParam(1)->Value(), 2.0);
  EXPECT_EQ(plug.GetParam(2)->Value(), 75.0);
  EXPECT_EQ(plug.events, ResetEvents("3", "2", "75"));
}

// Out-of-range values clamp to the limits, -40 to -10 and 250 to 100, while the integer parameter
// rounds its value.
TEST(PluginState, RestoreStepsAndClamps) {
  RecordingPlugin plug;
  EXPECT_EQ(plug.UnserializeState(ChunkOf({-40.0, 2.5, 250.0}), 0), 24);
  EXPECT_EQ(plug.GetParam(0)->Value(), -10.0);
  EXPECT_EQ(plug.GetParam(1)->Value(), 3.0); // 2.5 rounds away from zero
  EXPECT_EQ(plug.GetParam(2)->Value(), 100.0);
}

TEST(PluginState, ShortDataZeroesTheParameterWhereItRunsOutAndKeepsTheRest) {
  RecordingPlugin plug;
  plug.GetParam(2)->Set(80.0);
  // 12 bytes: one value, then 4 bytes that are not enough for the second.
  iplug::IByteChunk chunk = ChunkOf({4.0});
  const uint32_t partial = 0x3FF00000;
  chunk.Put(&partial);
  // -1 marks the short read. Gain took 4.0, Switch was zeroed where the data ran out, and Mix kept
  // 80.
  EXPECT_EQ(plug.UnserializeState(chunk, 0), -1);
  EXPECT_EQ(plug.GetParam(0)->Value(), 4.0);
  EXPECT_EQ(plug.GetParam(1)->Value(), 0.0);
  EXPECT_EQ(plug.GetParam(2)->Value(), 80.0);
  // Every parameter is handed to the plug-in, also the ones not reached.
  EXPECT_EQ(plug.events, ResetEvents("4", "0", "80"));
}

// A NaN keeps the previous value (6 and 1), while infinity clamps to Mix's maximum. All 24 bytes
// still count as consumed, and the reset still reports every parameter.
TEST(PluginState, ValueThatIsNotANumberIsRefused) {
  RecordingPlugin plug;
  plug.GetParam(0)->Set(6.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(plug.UnserializeState(ChunkOf({nan, nan, inf}), 0), 24);
  EXPECT_EQ(plug.GetParam(0)->Value(), 6.0);
  EXPECT_EQ(plug.GetParam(1)->Value(), 1.0);
  EXPECT_EQ(plug.GetParam(2)->Value(), 100.0); // infinite values clamp as usual
  EXPECT_EQ(plug.events, ResetEvents("6", "1", "100"));
}

TEST(PluginState, CompareTakesEveryValueAsFloat) {
  RecordingPlugin plug;
  struct Case {
    double gain;
    bool equal;
  };
  // Gain is 0; the threshold is the double 0.00001, the difference a float.
  const Case cases[] = {{0.0, true},
                        {0.000001, true},
                        {0.00001, true}, // its float lies just below the threshold
                        {0.00002, false},
                        {-0.00002, false},
                        {std::numeric_limits<double>::quiet_NaN(), false}};
  for (const Case& c : cases) {
    iplug::IByteChunk chunk;
    const uint16_t prefix = 0;
    chunk.Put(&prefix);
    for (double value : {c.gain, 1.0, 50.0})
      chunk.Put(&value);
    // CompareState takes raw bytes and a start offset; 2 skips the two-byte prefix. The plug-in's
    // state is Gain 0, Switch 1, Mix 50 throughout.
    EXPECT_EQ(plug.CompareState(chunk.GetData(), 2), c.equal) << "gain " << c.gain;
  }
  // A difference in the last value counts as much as in the first.
  const iplug::IByteChunk lastDiffers = ChunkOf({0.0, 1.0, 50.1});
  // 50.1 against 50 differs by about 0.1, far over the threshold.
  EXPECT_FALSE(plug.CompareState(lastDiffers.GetData(), 0));
  // CompareState must call no hook, host or editor method.
  EXPECT_TRUE(plug.events.empty()) << "comparing changes nothing";
}
