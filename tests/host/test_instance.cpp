/*
 * Exercises Instance, the host's running copy of one effect component. The tests cover choosing a
 * component by channel count, rendering audio through the plug-in's callback, and reading and
 * setting parameters. They also cover the round trip of parameter requests through HostAutomation,
 * chunk save and restore, how long the module stays loaded, and the refusal of bad options or
 * undeclared field kinds. Most tests load the fake plug-in through the InstanceTest fixture, and
 * host failures are checked as HostError messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sndfile.h>

#include "AAX_CEffectParameters.h"
#include "AAX_Errors.h"
#include "TestModules.h"
#include "host/AudioFileRender.h"
#include "host/HostError.h"
#include "host/Instance.h"

using murvhost::AutomationEvent;
using murvhost::HostError;
using murvhost::Instance;
using murvhost::InstanceOptions;
using murvhost::PluginModule;

namespace {

// Fixture holding one loaded fake module; Make creates an instance for the component whose channel
// count matches, at 44.1 kHz unless told otherwise.
class InstanceTest : public ::testing::Test {
protected:
  std::unique_ptr<Instance> Make(int32_t channels, float sampleRate = 44100.0f) {
    return Instance::CreateForChannels(module, channels, sampleRate);
  }

  // Loaded afresh for each test; TheModuleStaysLoadedWhileInstancesLive resets this pointer to
  // show that an instance shares ownership of it.
  std::shared_ptr<PluginModule> module = PluginModule::Load(murvtest::FakePluginPath());
};

// Turns recorded events into text such as "set 1 0.250000": the kind's name, the parameter ID and,
// for set-value events only, the value as std::to_string prints it with six decimals.
std::vector<std::string> Describe(const std::vector<AutomationEvent>& events) {
  std::vector<std::string> texts;
  for (const AutomationEvent& e : events) {
    std::string text = std::string(murvhost::AutomationEventKindName(e.kind)) + " " + e.parameterID;
    if (e.kind == AutomationEvent::Kind::SetValue) text += " " + std::to_string(e.value);
    texts.push_back(text);
  }
  return texts;
}

} // namespace

TEST_F(InstanceTest, PicksComponentsByChannelCount) {
  // The fake effect's components are indexed mono first, stereo second; a channel count no
  // component declares gives no index at all.
  EXPECT_EQ(murvhost::FindComponentForChannels(module->Effect(), 1), 0u);
  EXPECT_EQ(murvhost::FindComponentForChannels(module->Effect(), 2), 1u);
  EXPECT_FALSE(murvhost::FindComponentForChannels(module->Effect(), 3).has_value());
  EXPECT_EQ(Make(1)->InputChannels(), 1);
  EXPECT_EQ(Make(2)->OutputChannels(), 2);
  // CreateForChannels throws a HostError naming the missing count, so reaching the next line means
  // no exception came.
  try {
    Instance::CreateForChannels(module, 3, 44100.0f);
    ADD_FAILURE() << "an instance for 3 channels";
  } catch (const HostError& error) {
    EXPECT_STREQ(error.what(), "the effect has no 3-channel component");
  }
}

TEST_F(InstanceTest, RendersMonoAndStereoThroughTheCallback) {
  // Both layouts run the same check, so the callback's per-channel pointers are proved for one and
  // for two channels.
  for (int32_t channels : {1, 2}) {
    auto instance = Make(channels);
    ASSERT_EQ(instance->InputChannels(), channels);
    // Normalized 0.5 on a 0..4 gain range gives gain 2, so every output sample must be twice its
    // input.
    ASSERT_EQ(instance->UpdateParameter("1", 0.5), AAX_SUCCESS); // gain 2 of 0..4
    std::vector<std::vector<float>> in(channels, std::vector<float>(64)),
        out(channels, std::vector<float>(64, -1.0f));
    std::vector<const float*> inPointers;
    std::vector<float*> outPointers;
    for (int32_t c = 0; c < channels; ++c) {
      for (size_t i = 0; i < 64; ++i)
        in[c][i] = 0.01f * static_cast<float>(i) * static_cast<float>(c + 1);
      inPointers.push_back(in[c].data());
      outPointers.push_back(out[c].data());
    }
    instance->Render(inPointers.data(), outPointers.data(), 64);
    for (int32_t c = 0; c < channels; ++c)
      for (size_t i = 0; i < 64; ++i)
        ASSERT_FLOAT_EQ(out[c][i], 2.0f * in[c][i]) << "channel " << c << " frame " << i;
  }
}

TEST_F(InstanceTest, RenderAllowsTheOutputToBeTheInput) {
  auto instance = Make(1);
  // Normalized 0.75 of 0..4 is gain 3, so each 0.5 processed in place becomes 1.5.
  instance->UpdateParameter("1", 0.75); // gain 3
  std::vector<float> buffer(16, 0.5f);
  const float* in[] = {buffer.data()};
  float* out[] = {buffer.data()};
  instance->Render(in, out, 16);
  EXPECT_EQ(buffer, std::vector<float>(16, 1.5f));
  // A negative frame count is refused with a HostError; the check after the empty call shows
  // neither call changed the buffer.
  EXPECT_THROW(instance->Render(in, out, -1), HostError);
  // An empty call reaches the plug-in and writes nothing.
  instance->Render(in, out, 0);
  EXPECT_EQ(buffer, std::vector<float>(16, 1.5f));
}

TEST_F(InstanceTest, ReadsParametersAndRefusesUnknownIdentifiers) {
  auto instance = Make(2);
  // The master bypass parameter has the empty ID and comes first, ahead of "1" and "2".
  EXPECT_EQ(instance->ParameterIDs(), (std::vector<std::string>{"", "1", "2"}));
  EXPECT_EQ(instance->ParameterName(""), "Master Bypass");
  EXPECT_EQ(instance->ValueText(""), "bypass");
  EXPECT_EQ(instance->ValueText("1"), "1.00x");
  // Lookup by display name returns the ID; an unknown name gives nothing instead of throwing.
  EXPECT_EQ(instance->FindParameterByName("On"), "2");
  EXPECT_FALSE(instance->FindParameterByName("Nope").has_value());
  // Unknown IDs are handled differently by call: UpdateParameter returns the AAX error code, while
  // ValueText and NormalizedValue throw HostError.
  EXPECT_EQ(instance->UpdateParameter("9", 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_THROW(instance->ValueText("9"), HostError);
  EXPECT_THROW(instance->NormalizedValue("9"), HostError);
}

TEST_F(InstanceTest, RequestsArePostedAndComeBackAsUpdatesAtIdle) {
  auto instance = Make(1);
  // Clearing the events and noting the change count gives a clean baseline for what the request
  // below causes.
  instance->Automation().ClearEvents();
  int32_t before = 0;
  instance->Effect().GetNumberOfChanges(&before);

  // A set from the plug-in's side on a connected parameter only posts touch, set and release
  // requests to the host; the value itself does not change until Idle.
  ASSERT_EQ(instance->Effect().SetParameterNormalizedValue("1", 0.25), AAX_SUCCESS);
  EXPECT_EQ(Describe(instance->Automation().Events()),
            (std::vector<std::string>{"touch 1", "set 1 0.250000", "release 1"}));
  EXPECT_DOUBLE_EQ(instance->NormalizedValue("1"), 0.25); // still the default, 1 of 0..4
  EXPECT_EQ(instance->Idle(), 1);
  // The requested 0.25 equals the default, gain 1, so the text stays 1.00x after Idle; the change
  // count rising by one shows the update was still applied.
  EXPECT_EQ(instance->ValueText("1"), "1.00x");
  int32_t after = 0;
  instance->Effect().GetNumberOfChanges(&after);
  EXPECT_EQ(after, before + 1);

  // A disconnected parameter takes the request at once.
  instance->Automation().SetConnected("1", false);
  instance->Automation().ClearEvents();
  ASSERT_EQ(instance->Effect().SetParameterNormalizedValue("1", 0.5), AAX_SUCCESS);
  EXPECT_TRUE(instance->Automation().Events().empty());
  EXPECT_EQ(instance->ValueText("1"), "2.00x");
  EXPECT_EQ(instance->Idle(), 0);
}

TEST_F(InstanceTest, ChunksRoundTripBetweenInstances) {
  auto first = Make(2);
  auto second = Make(2);
  first->UpdateParameter("1", 0.75);
  first->UpdateParameter("2", 0.0);

  std::vector<AAX_CTypeID> ids;
  // The fake effect offers only the default chunk ID.
  ASSERT_EQ(first->GetChunkIDs(&ids), AAX_SUCCESS);
  ASSERT_EQ(ids, std::vector<AAX_CTypeID>{AAX_CEffectParameters::AAX_kDefaultChunkID});
  std::vector<char> data;
  ASSERT_EQ(first->GetChunk(ids[0], &data), AAX_SUCCESS);

  bool equal = true;
  // CompareChunk reports false before SetChunk, since the second instance still holds the
  // defaults, and true once it has loaded gain 3 and "2" at 0.
  ASSERT_EQ(second->CompareChunk(ids[0], data, &equal), AAX_SUCCESS);
  EXPECT_FALSE(equal);
  ASSERT_EQ(second->SetChunk(ids[0], data), AAX_SUCCESS);
  EXPECT_EQ(second->ValueText("1"), "3.00x");
  EXPECT_EQ(second->ValueText("2"), "0");
  ASSERT_EQ(second->CompareChunk(ids[0], data, &equal), AAX_SUCCESS);
  EXPECT_TRUE(equal);

  // An ID the effect does not list is refused with AAX_ERROR_INVALID_CHUNK_ID.
  EXPECT_EQ(second->GetChunk(AAX_FourCC("nope"), &data), AAX_ERROR_INVALID_CHUNK_ID);
}

TEST_F(InstanceTest, TheModuleStaysLoadedWhileInstancesLive) {
  auto instance = Make(1);
  // A live instance holds the module, so the module reports it cannot unload.
  EXPECT_FALSE(module->CanUnloadNow());
  std::weak_ptr<PluginModule> weak = module;
  module.reset();
  EXPECT_FALSE(weak.expired()); // the instance keeps it
  // The instance still works after the test drops its own module pointer; releasing the instance
  // then frees the module, as the weak pointer shows.
  instance->UpdateParameter("1", 0.5);
  instance.reset();
  EXPECT_TRUE(weak.expired());
}

TEST_F(InstanceTest, RefusesBadOptions) {
  InstanceOptions options;
  // Each option is made bad alone while the others stay valid: component 7, a zero sample rate,
  // and effect 1 on a module that registers a single effect.
  options.component = 7;
  EXPECT_THROW(Instance::Create(module, options), HostError);
  options.component = 0;
  options.sampleRate = 0.0f;
  EXPECT_THROW(Instance::Create(module, options), HostError);
  options.sampleRate = 48000.0f;
  options.effect = 1;
  EXPECT_THROW(Instance::Create(module, options), HostError);
}

// A file render serves the fields that the fake effect and MURV declare: audio
// in and out, the buffer length, the clock, the transport node and private
// data. An effect that declares any other kind is refused as its instance is
// made, with one line naming the kind, and a file render writes nothing.
TEST(InstanceFields, KindsThatARenderDoesNotServeAreRefused) {
  murvtest::TempFolder folder("fields");
  const std::string input = (folder.Path() / "in.wav").string();
  {
    // Writes 1000 stereo float frames at 48 kHz, all 0.25, as the input for the file renders
    // below.
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(input.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    const std::vector<float> frames(2 * 1000, 0.25f);
    ASSERT_EQ(sf_writef_float(file, frames.data(), 1000), 1000);
    ASSERT_EQ(sf_close(file), 0);
  }
  // Sorted file names in the temporary folder, used to prove that a refused render leaves no
  // output file behind.
  const auto listing = [&folder] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };

  struct Row {
    const char* mode; // MURV_FAKE_DESCRIPTION: the field the fake effect adds
    const char* kind; // as the message names it
  };
  const Row rows[] = {
      {"aux", "auxiliary outputs"},
      {"meters", "meters"},
      {"dataport", "data ports"},
      {"sidechain", "a side-chain input"},
      {"samplerate", "a sample rate field"},
      {"midiinput", "MIDI nodes other than the transport"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    // DescriptionMode makes the fake effect add this row's field kind for the loop body, so the
    // module is loaded inside that scope.
    const murvtest::DescriptionMode mode(row.mode);
    const std::string message =
        std::string("the effect declares ") + row.kind + ", which murv-host cannot render";
    {
      const auto module = PluginModule::Load(murvtest::FakePluginPath());
      // Both the mono and the stereo component must be refused with the same message, as the
      // instance is created.
      for (int32_t channels : {1, 2}) {
        try {
          Instance::CreateForChannels(module, channels, 48000.0f);
          ADD_FAILURE() << "an instance with " << channels << " channels";
        } catch (const HostError& error) {
          EXPECT_EQ(error.what(), message);
        }
      }
    }
    murvhost::FileRenderOptions options;
    options.plugin = murvtest::FakePluginPath();
    try {
      // RenderAudioFile loads the plug-in itself and must meet the same refusal; the listing below
      // then shows out.wav was never created.
      murvhost::RenderAudioFile(input, (folder.Path() / "out.wav").string(), options);
      ADD_FAILURE() << "a file render";
    } catch (const HostError& error) {
      EXPECT_EQ(error.what(), message);
    }
    EXPECT_EQ(listing(), std::vector<std::string>{"in.wav"});
  }

  // Without the extra field the same file renders.
  murvhost::FileRenderOptions options;
  options.plugin = murvtest::FakePluginPath();
  // Once the row's mode is gone, the render succeeds and reports all 1000 input frames.
  EXPECT_EQ(murvhost::RenderAudioFile(input, (folder.Path() / "out.wav").string(), options).frames,
            1000);
  EXPECT_EQ(listing(), (std::vector<std::string>{"in.wav", "out.wav"}));
}
