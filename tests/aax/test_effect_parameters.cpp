/*
 * Exercises the effect parameters base through a test effect with three parameters, a host
 * controller and a recording host automation object. The fixture initializes the effect, which
 * runs EffectInit to add the parameters, so indices 0, 1 and 2 belong to "", "1" and "2". A value
 * moves in three ways. A request is posted to the host as automation. An update sets the value,
 * marks it dirty for the packet dispatcher and bumps the change count. A chunk saves or restores
 * all values. Unknown identifiers and chunk ids are checked to change nothing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CEffectParameters.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CUnitDisplayDelegateDecorator.h"
#include "host/ChunkBuffer.h"
#include "host/HostAutomation.h"
#include "host/HostController.h"

using murvhost::ChunkBuffer;

namespace {

// Three parameters like a plug-in's: a master bypass under the empty
// identifier, a percentage and an on/off integer. Counts the updates it sees.
class TestEffect : public AAX_CEffectParameters {
public:
  // One recorded call to UpdateParameterNormalizedValue. The record lets tests check how many
  // updates a request or chunk caused, and from which source.
  struct Update {
    std::string id;
    double value;
    AAX_EUpdateSource source;
  };
  std::vector<Update> updates;

  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                            AAX_EUpdateSource source) override {
    // A null identifier is recorded as "(null)" because a std::string cannot be built from a null
    // pointer. The call is still passed on so the base class gives its own answer.
    updates.push_back(Update{id ? id : "(null)", value, source});
    return AAX_CEffectParameters::UpdateParameterNormalizedValue(id, value, source);
  }
  // Writes the base class's counter directly, so tests can start it at edge values such as
  // INT32_MAX or a negative number.
  void SetChangeCount(int32_t count) { mNumPlugInChanges = count; }
  int32_t Changes() const {
    // Starts at -1 so that a call leaving the output untouched is visible.
    int32_t count = -1;
    GetNumberOfChanges(&count);
    return count;
  }

protected:
  AAX_Result EffectInit() override {
    // Added in this order, so the master bypass gets index 0, "1" index 1 and "2" index 2.
    mParameterManager.AddParameter(
        new AAX_CParameter<bool>("", "Master Bypass", false, AAX_CLinearTaperDelegate<bool, 0>(),
                                 AAX_CBinaryDisplayDelegate<bool>("bypass", "on")));
    // The taper runs from 0 to 100, so normalized 0.25 means 25 and shows as "25.00%".
    mParameterManager.AddParameter(new AAX_CParameter<double>(
        "1", "Area", 50.0, AAX_CLinearTaperDelegate<double, 0>(0.0, 100.0),
        AAX_CUnitDisplayDelegateDecorator<double>(AAX_CNumberDisplayDelegate<double>(), "%")));
    mParameterManager.AddParameter(
        new AAX_CParameter<int32_t>("2", "On", 1, AAX_CLinearTaperDelegate<int32_t>(0, 1),
                                    AAX_CNumberDisplayDelegate<int32_t, 0>()));
    return AAX_SUCCESS;
  }
};

class EffectParameters : public ::testing::Test {
protected:
  // The ASSERT in SetUp stops the test if initialization fails, so no test body runs on an
  // uninitialized effect.
  void SetUp() override { ASSERT_EQ(effect.Initialize(&controller, &automation), AAX_SUCCESS); }
  void TearDown() override { effect.Uninitialize(); }

  // A maximum length of 0 returns the text uncut.
  std::string Text(AAX_CParamID id) {
    std::string text;
    EXPECT_EQ(effect.GetParameterValueString(id, &text, 0), AAX_SUCCESS);
    return text;
  }
  // Asks for the size first and allocates a buffer of that size before filling it. It then copies
  // the chunk's data bytes out.
  std::vector<char> Chunk(AAX_IEffectParameters& from) {
    uint32_t size = 0;
    EXPECT_EQ(from.GetChunkSize(AAX_CEffectParameters::AAX_kDefaultChunkID, &size), AAX_SUCCESS);
    ChunkBuffer buffer(size);
    EXPECT_EQ(from.GetChunk(AAX_CEffectParameters::AAX_kDefaultChunkID, buffer.Get()), AAX_SUCCESS);
    std::vector<char> data;
    EXPECT_TRUE(buffer.Data(&data));
    return data;
  }

  murvhost::HostController controller{"com.example.test", 44100.0f, AAX_eStemFormat_Stereo,
                                      AAX_eStemFormat_Stereo};
  murvhost::HostAutomation automation;
  // Declared after the controller and automation it receives, so it is destroyed before them.
  TestEffect effect;
};

} // namespace

TEST(EffectParametersInit, RefusesANullController) {
  TestEffect effect;
  // With a null controller, initialization stops before EffectInit, so no parameters exist and no
  // controller is kept.
  EXPECT_EQ(effect.Initialize(nullptr, nullptr), AAX_ERROR_NULL_OBJECT);
  int32_t count = -1;
  effect.GetNumberOfParameters(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(effect.Controller(), nullptr);
}

TEST_F(EffectParameters, AnswersTheHostFromItsParameters) {
  int32_t count = 0, index = -1, steps = 0;
  std::string text;
  EXPECT_EQ(effect.GetNumberOfParameters(&count), AAX_SUCCESS);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(effect.GetParameterIndex("1", &index), AAX_SUCCESS);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(effect.GetParameterIDFromIndex(2, &text), AAX_SUCCESS);
  EXPECT_EQ(text, "2");
  // A bool parameter has two steps.
  EXPECT_EQ(effect.GetParameterNumberOfSteps("", &steps), AAX_SUCCESS);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(effect.GetMasterBypassParameter(&text), AAX_SUCCESS);
  EXPECT_EQ(text, "");
  EXPECT_EQ(Text("1"), "50.00%");
  EXPECT_EQ(Text(""), "bypass");
  // Normalized 0.25 through the 0 to 100 taper is 25, shown with two decimals and the unit.
  EXPECT_EQ(effect.GetParameterStringFromValue("1", 0.25, &text, 0), AAX_SUCCESS);
  EXPECT_EQ(text, "25.00%");
  EXPECT_EQ(effect.Controller(), &controller);
}

TEST_F(EffectParameters, UnknownIdentifiersAnswerInvalidParameterID) {
  double value = 0.0;
  int32_t integer = 0;
  AAX_CBoolean flag = 0;
  AAX_EParameterType type{};
  std::string text;
  const std::vector<std::function<AAX_Result(AAX_CParamID)>> calls = {
      [&](AAX_CParamID id) { return effect.GetParameterNormalizedValue(id, &value); },
      [&](AAX_CParamID id) { return effect.GetParameterDefaultNormalizedValue(id, &value); },
      [&](AAX_CParamID id) { return effect.GetParameterName(id, &text); },
      [&](AAX_CParamID id) { return effect.GetParameterValueString(id, &text, 0); },
      [&](AAX_CParamID id) { return effect.GetParameterStringFromValue(id, 0.5, &text, 0); },
      [&](AAX_CParamID id) { return effect.GetParameterValueFromString(id, &value, "1"); },
      [&](AAX_CParamID id) { return effect.GetParameterIndex(id, &integer); },
      [&](AAX_CParamID id) { return effect.GetParameterNumberOfSteps(id, &integer); },
      [&](AAX_CParamID id) { return effect.GetParameterType(id, &type); },
      [&](AAX_CParamID id) { return effect.GetParameterIsAutomatable(id, &flag); },
      [&](AAX_CParamID id) { return effect.SetParameterNormalizedValue(id, 0.5); },
      [&](AAX_CParamID id) {
        return effect.UpdateParameterNormalizedValue(id, 0.5, AAX_eUpdateSource_Unspecified);
      },
  };
  // Each call is tried with an identifier that no parameter has and with null. All must fail
  // without counting a change or marking anything dirty.
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i]("6"), AAX_ERROR_INVALID_PARAMETER_ID) << "call " << i;
    EXPECT_EQ(calls[i](nullptr), AAX_ERROR_INVALID_PARAMETER_ID) << "call " << i;
  }
  EXPECT_EQ(effect.Changes(), 0);
  EXPECT_EQ(effect.PacketDispatcher().NumDirty(), 0);
  // Indices run from 0 to 2, so 3 is one past the end.
  EXPECT_EQ(effect.GetParameterIDFromIndex(3, &text), AAX_ERROR_INVALID_PARAMETER_INDEX);
  EXPECT_EQ(effect.GetParameterNormalizedValue("1", nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST_F(EffectParameters, AnUnconnectedRequestIsTakenAtOnce) {
  // With the automation reporting parameters as unconnected, the request cannot be posted to the
  // host, and the parameter takes it at once.
  automation.SetConnectedByDefault(false);
  automation.ClearEvents();
  // Through the 0 to 1 integer taper, normalized 0.49 rounds to the integer 0.
  ASSERT_EQ(effect.SetParameterNormalizedValue("2", 0.49), AAX_SUCCESS);
  // The parameter holds the value after the taper's round trip; the caller
  // already has it, so no update runs and nothing is counted.
  EXPECT_EQ(Text("2"), "0");
  EXPECT_TRUE(effect.updates.empty());
  EXPECT_EQ(effect.Changes(), 0);
  EXPECT_FALSE(effect.PacketDispatcher().IsDirty("2"));
  EXPECT_TRUE(automation.Events().empty());
}

TEST_F(EffectParameters, AConnectedRequestIsPostedAndChangesNothingYet) {
  automation.ClearEvents();
  // The automation is connected by default here, so the request goes to the host as a touch, a set
  // value and a release. The parameter keeps 50 until the host sends an update back.
  ASSERT_EQ(effect.SetParameterNormalizedValue("1", 0.25), AAX_SUCCESS);
  const auto events = automation.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, murvhost::AutomationEvent::Kind::Touch);
  EXPECT_EQ(events[1].kind, murvhost::AutomationEvent::Kind::SetValue);
  EXPECT_EQ(events[1].value, 0.25);
  EXPECT_EQ(events[2].kind, murvhost::AutomationEvent::Kind::Release);
  EXPECT_TRUE(effect.updates.empty());
  EXPECT_EQ(effect.Changes(), 0);
  EXPECT_EQ(Text("1"), "50.00%");
}

TEST_F(EffectParameters, UpdatesMarkTheParameterAndCountOnce) {
  // Each update sets the value, marks the parameter dirty and adds one to the change count.
  ASSERT_EQ(effect.UpdateParameterNormalizedValue("1", 0.25, AAX_eUpdateSource_Parameter),
            AAX_SUCCESS);
  ASSERT_EQ(effect.UpdateParameterNormalizedValue("", 1.0, AAX_eUpdateSource_Parameter),
            AAX_SUCCESS);
  EXPECT_EQ(Text("1"), "25.00%");
  EXPECT_EQ(Text(""), "on");
  EXPECT_EQ(effect.Changes(), 2);
  EXPECT_EQ(effect.PacketDispatcher().NumDirty(), 2);
  // Generating coefficients consumes the dirty marks and leaves none.
  EXPECT_EQ(effect.GenerateCoefficients(), AAX_SUCCESS);
  EXPECT_EQ(effect.PacketDispatcher().NumDirty(), 0);
}

TEST_F(EffectParameters, TheChangeCountNeverTurnsNegative) {
  effect.SetChangeCount(INT32_MAX);
  // One more change from INT32_MAX would overflow, and the count is expected to come back as 0
  // instead of a negative number.
  effect.UpdateParameterNormalizedValue("1", 0.5, AAX_eUpdateSource_Parameter);
  EXPECT_EQ(effect.Changes(), 0);
  // A negative stored count is also reported as 0.
  effect.SetChangeCount(-4);
  EXPECT_EQ(effect.Changes(), 0);
}

TEST_F(EffectParameters, TheDefaultChunkListsOneChunk) {
  int32_t chunks = 0;
  AAX_CTypeID id = 1;
  uint32_t size = 1;
  EXPECT_EQ(effect.GetNumberOfChunks(&chunks), AAX_SUCCESS);
  EXPECT_EQ(chunks, 1);
  EXPECT_EQ(effect.GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
  EXPECT_EQ(id, AAX_CEffectParameters::AAX_kDefaultChunkID);
  // Only index 0 exists. Both one past the end and a negative index are refused, and each zeroes
  // the output id.
  for (int32_t index : {1, -1}) {
    EXPECT_EQ(effect.GetChunkIDFromIndex(index, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    EXPECT_EQ(id, 0u);
  }
  EXPECT_EQ(effect.GetChunkSize(0, &size), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(size, 0u);
  // Setting fSize to 77 beforehand shows that a refused GetChunk leaves the buffer as it was.
  ChunkBuffer untouched(8);
  untouched.Get()->fSize = 77;
  EXPECT_EQ(effect.GetChunk(0, untouched.Get()), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(untouched.Get()->fSize, 77);
  EXPECT_EQ(effect.SetChunk(0, untouched.Get()), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(effect.Changes(), 0);
}

TEST_F(EffectParameters, TheDefaultChunkRestoresAnotherInstance) {
  // Moves two values away from their defaults, so that the other instance, still at its defaults,
  // differs from the saved chunk.
  effect.UpdateParameterNormalizedValue("1", 0.75, AAX_eUpdateSource_Parameter);
  effect.UpdateParameterNormalizedValue("2", 0.0, AAX_eUpdateSource_Parameter);
  // The empty master bypass identifier takes only its terminating zero, so its entry is 9 bytes
  // and the other two are 10 each, 29 in all.
  const std::vector<char> data = Chunk(effect);
  // Three entries: identifier, zero, eight value bytes.
  EXPECT_EQ(data.size(), (1 + 8) + (2 + 8) + (2 + 8));

  // A second instance with its own automation object, so its registrations and events stay apart
  // from the fixture's.
  murvhost::HostAutomation otherAutomation;
  TestEffect other;
  ASSERT_EQ(other.Initialize(&controller, &otherAutomation), AAX_SUCCESS);
  const auto id = AAX_CEffectParameters::AAX_kDefaultChunkID;
  const ChunkBuffer chunk = ChunkBuffer::WithData(id, data);
  AAX_CBoolean equal = 1;
  EXPECT_EQ(other.CompareActiveChunk(chunk.Get(), &equal), AAX_SUCCESS);
  // The other instance still holds its defaults, so it reports the chunk as not equal.
  EXPECT_EQ(equal, 0);
  EXPECT_EQ(other.SetChunk(id, chunk.Get()), AAX_SUCCESS);
  // Restoring runs one update per entry, each marked as coming from a chunk.
  EXPECT_EQ(other.updates.size(), 3u);
  EXPECT_EQ(other.updates[1].source, AAX_eUpdateSource_Chunk);
  EXPECT_EQ(other.CompareActiveChunk(chunk.Get(), &equal), AAX_SUCCESS);
  EXPECT_EQ(equal, 1);
  // Saving again after the restore gives the same bytes.
  EXPECT_EQ(Chunk(other), data);

  // A chunk of another kind counts as equal.
  ChunkBuffer foreign = ChunkBuffer::WithData(AAX_FourCC("else"), {});
  EXPECT_EQ(other.CompareActiveChunk(foreign.Get(), &equal), AAX_SUCCESS);
  EXPECT_EQ(equal, 1);
  // The fixture's TearDown only uninitializes its own effect, so this instance is uninitialized
  // here.
  other.Uninitialize();
}

TEST_F(EffectParameters, ADamagedChunkRestoresOnlyWhatIsWhole) {
  const auto id = AAX_CEffectParameters::AAX_kDefaultChunkID;
  std::vector<char> data;
  // Builds one entry in the chunk layout: the identifier with its terminating zero, then the eight
  // raw bytes of the double.
  auto append = [&](const char* identifier, double value) {
    data.insert(data.end(), identifier, identifier + std::strlen(identifier) + 1);
    char bytes[8];
    std::memcpy(bytes, &value, 8);
    data.insert(data.end(), bytes, bytes + 8);
  };
  append("7", 0.3);  // unknown: skipped
  append("1", 0.25); // whole: restored
  append("2", 0.0);
  // Cutting 3 bytes leaves "2" with only five of its value bytes, so that entry is incomplete and
  // must not be applied.
  data.resize(data.size() - 3); // the last value is cut off

  ChunkBuffer chunk = ChunkBuffer::WithData(id, data);
  EXPECT_EQ(effect.SetChunk(id, chunk.Get()), AAX_SUCCESS);
  EXPECT_EQ(Text("1"), "25.00%");
  EXPECT_EQ(Text("2"), "1");
  // Only the whole "1" entry caused an update. The unknown entry and the cut one did not.
  ASSERT_EQ(effect.updates.size(), 1u);

  // A negative size in the header is accepted without error and restores nothing.
  chunk.Get()->fSize = -5;
  EXPECT_EQ(effect.SetChunk(id, chunk.Get()), AAX_SUCCESS);
  // Twenty bytes with no zero never end an identifier, so no entry can be read and no update runs.
  std::vector<char> noTerminator(20, 'x');
  EXPECT_EQ(effect.SetChunk(id, ChunkBuffer::WithData(id, noTerminator).Get()), AAX_SUCCESS);
  EXPECT_EQ(effect.updates.size(), 1u);
  // Only a null chunk is refused outright.
  EXPECT_EQ(effect.SetChunk(id, nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST_F(EffectParameters, UninitializeRemovesParametersAndForgetsTheHost) {
  automation.ClearEvents();
  EXPECT_EQ(effect.Uninitialize(), AAX_SUCCESS);
  int32_t count = -1;
  effect.GetNumberOfParameters(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(effect.Controller(), nullptr);
  EXPECT_EQ(effect.AutomationDelegate(), nullptr);
  EXPECT_EQ(automation.Events().size(), 3u); // every parameter unregistered
}
