// What the host sees of the parameters after EffectInit, and the host and
// editor change paths.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "host/HostAutomation.h"
#include "tests/plugin/murv_test_util.h"
#include "tests/process/process_harness.h"

namespace {

using murv::test::EffectHarness;

// The ID starts as "?" so that an index the plug-in does not fill in cannot pass for the empty
// string, which is itself a valid ID, the Master Bypass.
std::string IDAt(MURV& plug, int32_t index) {
  std::string id = "?";
  plug.GetParameterIDFromIndex(index, &id);
  return id;
}

// Text at the host parameter's current value. A failed call marks the test as failed but still
// returns whatever was written.
std::string Text(MURV& plug, const char* id) {
  std::string text;
  EXPECT_EQ(plug.GetParameterValueString(id, &text, 0), AAX_SUCCESS) << id;
  return text;
}

// Formats a given normalised value rather than the one currently stored.
std::string TextOf(MURV& plug, const char* id, double normalized) {
  std::string text;
  EXPECT_EQ(plug.GetParameterStringFromValue(id, normalized, &text, 0), AAX_SUCCESS) << id;
  return text;
}

// Starts at -1, outside 0 to 1, so a call that writes nothing cannot be mistaken for a real value.
double Normalized(MURV& plug, const char* id) {
  double value = -1.0;
  EXPECT_EQ(plug.GetParameterNormalizedValue(id, &value), AAX_SUCCESS) << id;
  return value;
}

// -1 marks a count that was never written. Tests compare counts before and after a change, so each
// accepted update must raise it by exactly one.
int32_t Changes(MURV& plug) {
  int32_t count = -1;
  plug.GetNumberOfChanges(&count);
  return count;
}

TEST(HostParameters, SixAreRegisteredInOrder) {
  struct Row {
    const char* id;
    const char* name;
    double defaultNormalized;
    int32_t steps;
    AAX_EParameterType type;
    const char* text; // at the default
  };
  // The host sees six parameters for the plug-in's five. The Master Bypass, under the empty ID,
  // comes first and is discrete with two steps. The plug-in's own parameters follow under IDs "1"
  // to "5" in index order, each continuous with 128 steps, including the plug-in's Bypass.
  // Volume's default of 0 dB sits at 0.5 because its range of -18 to 18 is centred on zero. Host
  // texts use two decimals and no space before the unit.
  const Row rows[] = {
      {"", "Master Bypass", 0.0, 2, AAX_eParameterType_Discrete, "bypass"},
      {"1", "Amount", 0.0, 128, AAX_eParameterType_Continuous, "0.00"},
      {"2", "Area", 0.5, 128, AAX_eParameterType_Continuous, "50.00%"},
      {"3", "Mix", 1.0, 128, AAX_eParameterType_Continuous, "100.00%"},
      {"4", "Volume", 0.5, 128, AAX_eParameterType_Continuous, "0.00dB"},
      {"5", "Bypass", 1.0, 128, AAX_eParameterType_Continuous, "1"},
  };
  EffectHarness harness;
  MURV& plug = harness.Plug();
  ASSERT_EQ(harness.InitResult(), AAX_SUCCESS);
  int32_t count = 0;
  plug.GetNumberOfParameters(&count);
  ASSERT_EQ(count, 6);
  for (int32_t i = 0; i < count; ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IDAt(plug, i), row.id);
    std::string name;
    plug.GetParameterName(row.id, &name);
    EXPECT_EQ(name, row.name);
    double defaultValue = -1.0;
    plug.GetParameterDefaultNormalizedValue(row.id, &defaultValue);
    EXPECT_EQ(defaultValue, row.defaultNormalized);
    EXPECT_EQ(Normalized(plug, row.id), row.defaultNormalized);
    int32_t steps = 0;
    plug.GetParameterNumberOfSteps(row.id, &steps);
    EXPECT_EQ(steps, row.steps);
    AAX_EParameterType type{};
    plug.GetParameterType(row.id, &type);
    EXPECT_EQ(type, row.type);
    AAX_CBoolean automatable = 0;
    plug.GetParameterIsAutomatable(row.id, &automatable);
    EXPECT_EQ(automatable, 1);
    EXPECT_EQ(Text(plug, row.id), row.text);
  }
  std::string bypassID = "unset";
  plug.GetMasterBypassParameter(&bypassID);
  // The Master Bypass is reported under the empty ID, the same ID listed at index 0.
  EXPECT_EQ(bypassID, "");
}

TEST(HostParameters, ValueTexts) {
  struct Row {
    const char* id;
    double normalized;
    const char* text;
  };
  // Volume maps linearly over -18 to 18 dB, so 15/36 gives -18 + 15 = -3 dB, and Amount's 0.25
  // gives 2.50 of 10. Out-of-range inputs such as 1.5 and -1 are clamped before formatting. Bypass
  // text rounds half up, 0.49 to 0 and 0.5 to 1.
  const Row rows[] = {
      {"", 1.0, "on"},       {"1", 0.25, "2.50"},         {"1", 1.0, "10.00"},
      {"2", 0.25, "25.00%"}, {"3", 0.0, "0.00%"},         {"4", 0.0, "-18.00dB"},
      {"4", 1.0, "18.00dB"}, {"4", 15.0 / 36, "-3.00dB"}, {"5", 0.49, "0"},
      {"5", 0.5, "1"},       {"1", 1.5, "10.00"},         {"4", -1.0, "-18.00dB"},
  };
  EffectHarness harness;
  for (const Row& row : rows)
    EXPECT_EQ(TextOf(harness.Plug(), row.id, row.normalized), row.text)
        << row.id << " at " << row.normalized;
}

TEST(HostParameters, HostChangesReachParametersAndControlValues) {
  struct Row {
    const char* id;
    double normalized;
    int paramIdx;
    double value;     // the plug-in parameter afterwards
    double normAfter; // the host parameter afterwards
  };
  // The Bypass rows alternate so that the value flips each time. Amount at 1.7 and -0.5 is clamped
  // to 10 and 0, and the host parameter then holds the clamped normalised value, not the one sent.
  const Row rows[] = {
      {"5", 0.49, kBypass, 0.0, 0.0},  {"5", 0.5, kBypass, 1.0, 1.0},
      {"5", 0.0, kBypass, 0.0, 0.0},   {"5", 0.51, kBypass, 1.0, 1.0},
      {"2", 0.25, kArea, 25.0, 0.25},  {"1", 1.0, kAmount, 10.0, 1.0},
      {"1", 1.7, kAmount, 10.0, 1.0},  {"1", -0.5, kAmount, 0.0, 0.0},
      {"4", 0.0, kVolume, -18.0, 0.0}, {"3", 0.5, kMix, 50.0, 0.5},
  };
  EffectHarness harness;
  MURV& plug = harness.Plug();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.id) + " at " + std::to_string(row.normalized));
    const int32_t before = Changes(plug);
    ASSERT_EQ(harness.Update(row.id, row.normalized), AAX_SUCCESS);
    EXPECT_EQ(plug.GetParam(row.paramIdx)->Value(), row.value);
    EXPECT_EQ(Normalized(plug, row.id), row.normAfter);
    // Every accepted update counts as one change and marks its ID dirty, even when the clamp keeps
    // the value where it was: Amount at 1.7 follows 1.0, and both rows store 10.
    EXPECT_EQ(Changes(plug), before + 1);
    EXPECT_TRUE(plug.PacketDispatcher().IsDirty(row.id));
    // The cached value is checked with the same formulas as the plug-in tests, so the host path
    // must run the change hook for the changed index.
    switch (row.paramIdx) {
    case kAmount:
      EXPECT_EQ(plug.mAmountTarget.load(), row.value / 10.5);
      break;
    case kArea:
      EXPECT_EQ(plug.mArea.load(), row.value / 100);
      break;
    case kMix:
      EXPECT_EQ(plug.mMix.load(), row.value / 100);
      break;
    case kVolume:
      EXPECT_EQ(plug.mVolumeGain.load(), std::exp(row.value * kDBFactor));
      break;
    case kBypass:
      EXPECT_EQ(plug.mProcessOn.load(), static_cast<int>(row.value));
      break;
    }
  }
  // The host shows "25.00%", the editor "25 %".
  harness.Update("2", 0.25);
  EXPECT_EQ(Text(plug, "2"), "25.00%");
  WDL_String display;
  plug.GetParam(kArea)->GetDisplayWithLabel(display);
  EXPECT_STREQ(display.Get(), "25 %");
}

// A stored value whose change hook has not run yet: a later OnParamChange for
// any index would show in the cached values.
void MakeControlValuesStale(MURV& plug) {
  plug.GetParam(kAmount)->Set(5.0);
  plug.GetParam(kArea)->Set(10.0);
  plug.GetParam(kMix)->Set(40.0);
  plug.GetParam(kVolume)->Set(6.0);
  // Bypass at 0 is the opposite of its default of 1, so even a stray conversion of the process-on
  // flag would show.
  plug.GetParam(kBypass)->Set(0.0);
}

// The cached values that come from the defaults, which stay in place only while no change hook has
// run since construction.
void ExpectDefaultControlValues(MURV& plug) {
  EXPECT_EQ(plug.mAmountTarget.load(), 0.0);
  EXPECT_EQ(plug.mArea.load(), 0.5);
  EXPECT_EQ(plug.mMix.load(), 1.0);
  EXPECT_EQ(plug.mVolumeGain.load(), 1.0);
  EXPECT_EQ(plug.mProcessOn.load(), 1);
}

TEST(HostParameters, RefusedChangesChangeNothing) {
  struct Row {
    const char* id;
    double normalized;
    AAX_Result result;
  };
  // IDs are matched as exact text, so "0", "01", a leading space, the name "Amount" and a null ID
  // are all refused. A NaN value is refused with a different error, even for a valid ID or the
  // Master Bypass.
  const Row rows[] = {
      {"6", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
      {"0", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
      {"01", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
      {"Amount", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
      {" 1", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
      {nullptr, 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
      // Not a number would pass every clamp into the audio path.
      {"1", std::nan(""), AAX_ERROR_INVALID_ARGUMENT},
      {"", std::nan(""), AAX_ERROR_INVALID_ARGUMENT},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id ? row.id : "(null)");
    EffectHarness harness;
    MURV& plug = harness.Plug();
    MakeControlValuesStale(plug);
    const int32_t before = Changes(plug);
    EXPECT_EQ(harness.Update(row.id, row.normalized), row.result);
    // A refused update counts no change and leaves nothing dirty. The host parameters and the
    // plug-in's stored values stay where they were.
    EXPECT_EQ(Changes(plug), before);
    EXPECT_EQ(plug.PacketDispatcher().NumDirty(), 0);
    ExpectDefaultControlValues(plug);
    EXPECT_EQ(plug.GetParam(kAmount)->Value(), 5.0);
    EXPECT_EQ(Normalized(plug, "1"), 0.0);
    EXPECT_EQ(Normalized(plug, ""), 0.0);
  }
}

TEST(HostParameters, MasterBypassChangesNoPluginParameter) {
  EffectHarness harness;
  MURV& plug = harness.Plug();
  MakeControlValuesStale(plug);
  const int32_t before = Changes(plug);
  // Setting the Master Bypass is accepted and counted like any other host change, but it maps to
  // no plug-in index, so the stale values are never converted.
  ASSERT_EQ(harness.Update("", 1.0), AAX_SUCCESS);
  EXPECT_EQ(Normalized(plug, ""), 1.0);
  EXPECT_EQ(Text(plug, ""), "on");
  EXPECT_EQ(Changes(plug), before + 1);
  EXPECT_TRUE(plug.PacketDispatcher().IsDirty(""));
  ExpectDefaultControlValues(plug); // no OnParamChange ran
  EXPECT_EQ(plug.GetParam(kAmount)->Value(), 5.0);
}

TEST(HostParameters, EditorChangesGoToTheHostParameter) {
  // Without host automation the host parameter takes the value at once.
  {
    EffectHarness harness;
    MURV& plug = harness.Plug();
    // Without automation, the editor's 0.25 goes straight to the host parameter, which then reads
    // 0.25 while Area stores 25 and caches 0.25.
    plug.SendParameterValueFromUI(kArea, 0.25);
    EXPECT_EQ(plug.GetParam(kArea)->Value(), 25.0);
    EXPECT_EQ(plug.mArea.load(), 0.25);
    EXPECT_EQ(Normalized(plug, "2"), 0.25);
  }
  // With automation connected the value is posted, framed by touch and release,
  // and the host parameter waits for the host's update.
  {
    murvhost::HostAutomation automation;
    EffectHarness harness(48000.0f, 2, &automation);
    MURV& plug = harness.Plug();
    // Clears the events logged so far, so that only the events of the change below are counted.
    automation.ClearEvents();
    plug.SendParameterValueFromUI(kBypass, 0.0);
    // The plug-in's own flag changes at once, while the host parameter keeps 1.0 until the host
    // applies the posted value.
    EXPECT_EQ(plug.mProcessOn.load(), 0);
    EXPECT_EQ(Normalized(plug, "5"), 1.0);
    const auto events = automation.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, murvhost::AutomationEvent::Kind::Touch);
    EXPECT_EQ(events[1].kind, murvhost::AutomationEvent::Kind::SetValue);
    EXPECT_EQ(events[1].parameterID, "5");
    EXPECT_EQ(events[1].value, 0.0);
    EXPECT_EQ(events[2].kind, murvhost::AutomationEvent::Kind::Release);
    // Delivering the requests the automation collected plays the host's part; afterwards the host
    // parameter matches the editor's value.
    for (const auto& [id, value] : automation.TakePendingRequests())
      harness.Update(id.c_str(), value);
    EXPECT_EQ(Normalized(plug, "5"), 0.0);
    EXPECT_EQ(plug.mProcessOn.load(), 0);
  }
}

TEST(HostParameters, HostAndEffectAgreeOnBypassAtTheHalf) {
  // Whatever normalised value arrives, from the host or from the editor, the
  // host parameter's whole number and the effect's "Bypass" are the same.
  const double belowHalf = std::nextafter(0.5, 0.0); // 0.49999999999999994
  // The rows cover the largest double below 0.5, the smallest positive subnormal, negative zero, a
  // negative value and 1.5 above the range. Each row must land on the same whole number on both
  // paths, rounding half up after clamping to 0 to 1.
  const struct {
    double normalized;
    double value; // the nearest whole number, halves up, within 0 ... 1
  } rows[] = {
      {belowHalf, 0.0}, {0.5, 1.0},  {std::nextafter(0.5, 1.0), 1.0}, {0.49, 0.0},
      {4.9e-324, 0.0},  {-0.0, 0.0}, {std::nextafter(1.0, 0.0), 1.0}, {-belowHalf, 0.0},
      {1.5, 1.0},
  };
  for (bool fromEditor : {false, true}) {
    EffectHarness harness;
    MURV& plug = harness.Plug();
    for (const auto& row : rows) {
      SCOPED_TRACE(testing::Message() << (fromEditor ? "editor " : "host ") << row.normalized);
      // From the other side first, so that every row changes the value.
      harness.Update("5", row.value == 0.0 ? 1.0 : 0.0);
      if (fromEditor)
        plug.SendParameterValueFromUI(kBypass, row.normalized);
      else
        ASSERT_EQ(harness.Update("5", row.normalized), AAX_SUCCESS);
      // After each row, the plug-in parameter, the cached flag, the host parameter and the host
      // text must all agree.
      EXPECT_EQ(plug.GetParam(kBypass)->Value(), row.value);
      EXPECT_EQ(plug.mProcessOn.load(), static_cast<int>(row.value));
      EXPECT_EQ(Normalized(plug, "5"), row.value);
      EXPECT_EQ(Text(plug, "5"), row.value == 0.0 ? "0" : "1");
    }
  }
}

TEST(HostParameters, InitialisationTakesTheHostRate) {
  struct Row {
    float hostRate;
    double rate;
  };
  // A fractional rate of 44100.5 is kept as given, not rounded, and the block size stays at 512
  // whatever the rate.
  const Row rows[] = {{44100.0f, 44100.0}, {96000.0f, 96000.0}, {44100.5f, 44100.5}};
  for (const Row& row : rows) {
    EffectHarness harness(row.hostRate);
    EXPECT_EQ(harness->GetSampleRate(), row.rate);
    // Initialisation recomputes the pole from the host's rate with the same formula as the 48 kHz
    // default: at 44100 Hz the divisor is 220.5.
    EXPECT_EQ(Probe(harness.Plug()).mSmootherPole,
              std::exp(-6.283185307179586 / (row.rate * 0.005)));
    EXPECT_EQ(harness->GetBlockSize(), 512);
  }
}

} // namespace
