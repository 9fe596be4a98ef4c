/*
 * Pins down what a freshly made instance looks like. It checks the five parameters in index order
 * with their ranges, steps, labels and display precision, and the cached control values and
 * smoother state that follow from the defaults and the initial rate. It also checks the
 * configuration the framework reports, the editor's display texts, and that two instances share no
 * parameter state. Every test builds its own instance through MakeMURV, so no state carries over
 * from one test to the next.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/plugin/murv_test_util.h"

using iplug::IParam;

TEST(MURVInstance, ParametersAreDefinedInIndexOrder) {
  struct Row {
    int index;
    const char* name;
    IParam::EParamType type;
    double defaultVal, minVal, maxVal, step;
    const char* label;
    int precision;
    bool stepped;
  };
  // Bypass is the only parameter here with an integer type and the stepped flag. Area and Mix
  // carry a step of 50 but are not stepped.
  const Row rows[] = {
      {kAmount, "Amount", IParam::kTypeDouble, 0, 0, 10, 0.1, "", 1, false},
      {kArea, "Area", IParam::kTypeDouble, 50, 0, 100, 50, "%", 0, false},
      {kMix, "Mix", IParam::kTypeDouble, 100, 0, 100, 50, "%", 0, false},
      {kVolume, "Volume", IParam::kTypeDouble, 0, -18, 18, 0.1, "dB", 1, false},
      {kBypass, "Bypass", IParam::kTypeInt, 1, 0, 1, 1, "", 0, true},
  };
  auto plug = MakeMURV();
  // With five parameters, index 5 is the first one past the end, and GetParam must return null for
  // it.
  ASSERT_EQ(plug->NParams(), 5);
  for (const Row& row : rows) {
    const IParam* param = plug->GetParam(row.index);
    ASSERT_NE(param, nullptr) << row.name;
    EXPECT_STREQ(param->GetName(), row.name);
    EXPECT_EQ(param->Type(), row.type) << row.name;
    EXPECT_EQ(param->Value(), row.defaultVal) << row.name;
    EXPECT_EQ(param->GetDefault(), row.defaultVal) << row.name;
    EXPECT_EQ(param->GetMin(), row.minVal) << row.name;
    EXPECT_EQ(param->GetMax(), row.maxVal) << row.name;
    EXPECT_EQ(param->GetStep(), row.step) << row.name;
    EXPECT_STREQ(param->GetLabel(), row.label);
    EXPECT_STREQ(param->GetGroup(), "");
    EXPECT_EQ(param->GetDisplayPrecision(), row.precision) << row.name;
    EXPECT_EQ(param->GetStepped(), row.stepped) << row.name;
    EXPECT_TRUE(param->GetCanAutomate()) << row.name;
    EXPECT_EQ(param->Unit(), 21) << row.name;
  }
  EXPECT_EQ(plug->GetParam(5), nullptr);
}

TEST(MURVInstance, CachedControlValuesStartFromTheDefaults) {
  auto plug = MakeMURV();
  // The defaults pass through the same conversions: Amount 0 / 10.5 = 0, Area 50 / 100 = 0.5, Mix
  // 100 / 100 = 1, Volume exp(0) = 1 and Bypass 1.
  EXPECT_EQ(plug->mAmountTarget.load(), 0.0);
  EXPECT_EQ(plug->mArea.load(), 0.5);
  EXPECT_EQ(plug->mMix.load(), 1.0);
  EXPECT_EQ(plug->mVolumeGain.load(), 1.0);
  EXPECT_EQ(plug->mProcessOn.load(), 1);
}

TEST(MURVInstance, SmootherStartsWithTheValuesFor48k) {
  auto plug = MakeMURV();
  // The pole is exp(-2π / (rate * 0.005)). At 48000 Hz the divisor is 240, so the pole is about
  // 0.97416 and the gain 1 - pole about 0.02584. The rate of 48000 and the block size of 512 hold
  // before any host sets them.
  const double pole = std::exp(-6.283185307179586 / (48000 * 0.005));
  EXPECT_EQ(Probe(*plug).mSmootherPole, pole);
  EXPECT_NEAR(Probe(*plug).mSmootherPole, 0.9741597847140443, 2e-16);
  EXPECT_EQ(Probe(*plug).mSmootherGain, 1.0 - pole);
  EXPECT_EQ(Probe(*plug).mSmootherState, 0.0);
  EXPECT_EQ(Probe(*plug).mAntiDenormal, 1e-15);
  EXPECT_EQ(plug->GetSampleRate(), 48000.0);
  EXPECT_EQ(plug->GetBlockSize(), 512);
}

TEST(MURVInstance, ConfigurationReachesTheFramework) {
  auto plug = MakeMURV();
  EXPECT_STREQ(plug->GetPluginName(), "MURV");
  EXPECT_STREQ(plug->GetProductName(), "MURV");
  EXPECT_STREQ(plug->GetMfrName(), "Zentrove");
  EXPECT_STREQ(plug->GetChannelIOStr(), "1-1 2-2");
  // The major version sits in the top 16 bits, so 0x00010000 reads as v1.0.0.
  EXPECT_EQ(plug->GetPluginVersion(), 0x00010000);
  WDL_String version;
  plug->GetPluginVersionStr(version);
  EXPECT_STREQ(version.Get(), "v1.0.0");
  // Four-character codes with the first character in the top byte.
  EXPECT_EQ(plug->GetUniqueID(), 0x4D555231); // "MUR1"
  EXPECT_EQ(plug->GetMfrID(), 0x5A6E7472);    // "Zntr"
  EXPECT_EQ(plug->GetLatency(), 0);
  EXPECT_FALSE(plug->DoesMIDIIn());
  EXPECT_FALSE(plug->DoesMIDIOut());
  EXPECT_FALSE(plug->DoesMPE());
  EXPECT_FALSE(plug->DoesStateChunks());
  EXPECT_EQ(plug->GetPluginType(), 0);
  EXPECT_TRUE(plug->HasUI());
  // The editor's default size of 240 by 657 lies between half that size (120 by 328, with 328.5
  // rounded down) and double it (480 by 1314).
  EXPECT_EQ(plug->GetEditorWidth(), 240);
  EXPECT_EQ(plug->GetEditorHeight(), 657);
  EXPECT_EQ(plug->GetMinWidth(), 120);
  EXPECT_EQ(plug->GetMaxWidth(), 480);
  EXPECT_EQ(plug->GetMinHeight(), 328);
  EXPECT_EQ(plug->GetMaxHeight(), 1314);
  EXPECT_FALSE(plug->GetHostResizeEnabled());
  EXPECT_EQ(plug->NPresets(), 1);
#ifdef OS_MAC
  // A bundle ID is only set on macOS builds; elsewhere it is empty.
  EXPECT_STREQ(plug->GetBundleID(), "com.zentrove.murv");
#else
  EXPECT_STREQ(plug->GetBundleID(), "");
#endif

  // Mono and stereo; the channel arrays are sized for stereo.
  ASSERT_EQ(plug->NIOConfigs(), 2);
  EXPECT_EQ(plug->GetIOConfig(0)->inputBuses, std::vector<int>{1});
  EXPECT_EQ(plug->GetIOConfig(0)->outputBuses, std::vector<int>{1});
  EXPECT_EQ(plug->GetIOConfig(1)->inputBuses, std::vector<int>{2});
  EXPECT_EQ(plug->GetIOConfig(1)->outputBuses, std::vector<int>{2});
  // Both counts report 2, the stereo configuration's width, although the first configuration is
  // mono.
  EXPECT_EQ(plug->NInChannels(), 2);
  EXPECT_EQ(plug->NOutChannels(), 2);
}

TEST(MURVInstance, DisplayTexts) {
  struct Case {
    int paramIdx;
    double value;
    const char* text;
  };
  // Area shows no decimals, so 49.5 rounds up to 50 and 49.4 down to 49. Volume at -0.04 keeps its
  // sign with one decimal, giving -0.0. Bypass is printed without a label.
  const Case cases[] = {
      {kAmount, 0.0, "0.0"},        {kAmount, 10.0, "10.0"},     {kArea, 50.0, "50 %"},
      {kArea, 49.5, "50 %"},        {kArea, 49.4, "49 %"},       {kMix, 100.0, "100 %"},
      {kVolume, -18.0, "-18.0 dB"}, {kVolume, -0.04, "-0.0 dB"}, {kVolume, 0.0, "0.0 dB"},
      {kBypass, 0.0, "0"},          {kBypass, 1.0, "1"},
  };
  auto plug = MakeMURV();
  for (const Case& c : cases) {
    plug->GetParam(c.paramIdx)->Set(c.value);
    WDL_String text;
    plug->GetParam(c.paramIdx)->GetDisplayWithLabel(text);
    EXPECT_STREQ(text.Get(), c.text) << c.paramIdx << " at " << c.value;
  }
}

TEST(MURVInstance, InstancesAreIndependent) {
  auto first = MakeMURV();
  auto second = MakeMURV();
  // Setting Mix to 0 on the first instance must leave the second instance's cached 1.0 and its
  // parameter value of 100 untouched.
  first->GetParam(kMix)->Set(0.0);
  first->OnParamChange(kMix);
  EXPECT_EQ(first->mMix.load(), 0.0);
  EXPECT_EQ(second->mMix.load(), 1.0);
  EXPECT_EQ(second->GetParam(kMix)->Value(), 100.0);
}
