/*
 * Checks what PluginModule records while the plug-in describes itself: package and effect data,
 * components with their properties and fields, and a log of host calls in the order they were
 * made. It also checks how failures travel. A non-zero result from the plug-in's description is
 * traced and returned by Register. RegistrationOptions can make a chosen host call fail, and that
 * error must come back out of Register.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AAX_Errors.h"
#include "TestModules.h"
#include "host/PluginModule.h"

using murvhost::ComponentRecord;
using murvhost::FieldKind;
using murvhost::PluginModule;
using murvhost::RegistrationOptions;

namespace {

// Keeps only the messages of the traces, so expectations compare plain strings.
std::vector<std::string> TraceTexts(const PluginModule& module) {
  std::vector<std::string> texts;
  for (const auto& trace : module.Traces())
    texts.push_back(trace.message);
  return texts;
}

} // namespace

TEST(Registration, RecordsEverythingTheModuleDeclares) {
  const auto module = PluginModule::Load(murvtest::FakePluginPath());
  const auto& description = module->Description();
  EXPECT_EQ(description.packageNames, std::vector<std::string>{"Fake"});
  EXPECT_EQ(description.manufacturerName, "Example Works");
  EXPECT_EQ(description.packageVersion, 0x00010203u);

  const auto& effect = module->Effect();
  EXPECT_EQ(effect.effectID, "com.example.fake");
  EXPECT_EQ(effect.names, (std::vector<std::string>{"Fake Effect", "Fake"}));
  EXPECT_EQ(effect.categories, std::vector<uint32_t>{0x40});
  EXPECT_EQ(effect.procs.count(AAX_eProcPtrID_Create_EffectParameters), 1u);
  EXPECT_EQ(effect.procs.count(AAX_eProcPtrID_Create_EffectGUI), 1u);

  // The fake declares a mono and a stereo component, in that order.
  ASSERT_EQ(effect.components.size(), 2u);
  const ComponentRecord& mono = effect.components[0];
  const ComponentRecord& stereo = effect.components[1];
  EXPECT_EQ(mono.InputChannels(), 1);
  EXPECT_EQ(stereo.OutputChannels(), 2);
  // Each component carries its own native plug-in ID; a property the component never set gives no
  // value rather than zero.
  EXPECT_EQ(mono.Property(AAX_eProperty_PlugInID_Native), static_cast<int32_t>(0x466B4D31));
  EXPECT_EQ(stereo.Property(AAX_eProperty_PlugInID_Native), static_cast<int32_t>(0x466B5331));
  EXPECT_FALSE(mono.Property(AAX_eProperty_PlugInID_AudioSuite).has_value());
  EXPECT_NE(mono.processProc, nullptr);
  // The stereo component declares every field kind a render serves, and its MIDI node is the one
  // named Transport.
  for (FieldKind kind : {FieldKind::AudioIn, FieldKind::AudioOut, FieldKind::AudioBufferLength,
                         FieldKind::Clock, FieldKind::MIDINode, FieldKind::PrivateData})
    EXPECT_TRUE(stereo.Has(kind)) << murvhost::FieldKindName(kind);
  EXPECT_EQ(stereo.Fields(FieldKind::MIDINode)[0]->name, "Transport");

  // The call log keeps the order of the declarations.
  const auto& calls = description.calls;
  // Gives the position of a call in the log, or the log's size when the call is absent, so a
  // missing call compares as later than any present one.
  const auto at = [&](const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) - calls.begin();
  };
  EXPECT_EQ(calls.front(), "NewDescriptor()");
  // Only relative order is checked, so other calls logged between these do not break the test.
  EXPECT_LT(at("AddName(Fake Effect)"), at("AddCategory(0x00000040)"));
  EXPECT_LT(at("AddProcPtr(1)"), at("AddEffect(com.example.fake)"));
  EXPECT_EQ(calls.back(), "SetPackageVersion(0x00010203)");
  // A clean registration leaves no traces and no assertions.
  EXPECT_TRUE(module->Traces().empty());
  EXPECT_TRUE(module->Assertions().empty());
}

TEST(Registration, ANonZeroDescriptionIsTracedTwiceAndReturned) {
  murvtest::DescriptionMode mode("fail");
  const auto module = PluginModule::Open(murvtest::FakePluginPath());
  // Register on an opened module returns the description's own code and leaves the module
  // unregistered. The two traces come from the checked result throwing and from the registration
  // entry catching it.
  EXPECT_EQ(module->Register(), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_FALSE(module->IsRegistered());
  EXPECT_EQ(TraceTexts(*module),
            (std::vector<std::string>{
                "AAX_CheckedResult - throwing AAX_ERROR_INVALID_CHUNK_ID (-20007)",
                "AAXRegisterPlugin exception caught: AAX_ERROR_INVALID_CHUNK_ID (-20007)"}));
}

TEST(Registration, AFailingComponentStepEndsTheDescriptionWithItsCode) {
  // The "throw" mode makes a step inside the first component fail, so the log holds one component
  // descriptor, nothing later such as the manufacturer name, and no effect.
  murvtest::DescriptionMode mode("throw");
  const auto module = PluginModule::Open(murvtest::FakePluginPath());
  EXPECT_EQ(module->Register(), AAX_ERROR_PORT_ID_OUT_OF_RANGE);
  // The description stopped inside the first component: nothing after it.
  const auto& calls = module->Description().calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "NewComponentDescriptor()"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetManufacturerName(Example Works)"), 0);
  EXPECT_TRUE(module->Description().effects.empty());
  EXPECT_EQ(TraceTexts(*module),
            (std::vector<std::string>{
                "AAX_CheckedResult - throwing AAX_ERROR_PORT_ID_OUT_OF_RANGE (-20016)",
                "AAXRegisterPlugin exception caught: AAX_ERROR_PORT_ID_OUT_OF_RANGE (-20016)"}));
}

TEST(Registration, HostSideFailuresReachTheDescription) {
  // The same opened module is registered several times with different injected failures, then once
  // without any, and must end registered.
  const auto module = PluginModule::Open(murvtest::FakePluginPath());

  RegistrationOptions noDescriptor;
  // Failing NewDescriptor stops the description at its first call.
  noDescriptor.failures = {{"NewDescriptor", AAX_ERROR_NULL_OBJECT}};
  EXPECT_EQ(module->Register(noDescriptor), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(module->Description().calls, std::vector<std::string>{"NewDescriptor()"});

  RegistrationOptions failingName;
  failingName.failures = {{"AddName", AAX_ERROR_INVALID_ARGUMENT}};
  EXPECT_EQ(module->Register(failingName), AAX_ERROR_INVALID_ARGUMENT);
  // The manufacturer name is still recorded when AddName fails.
  EXPECT_EQ(module->Description().manufacturerName, "Example Works");

  // Only the named occurrence fails: the mono component is added, the stereo
  // one stops at its input.
  RegistrationOptions secondInput;
  // The third member picks which call to AddAudioIn fails, counting from 1, so 2 hits the stereo
  // component's input.
  secondInput.failures = {{"AddAudioIn", AAX_ERROR_PORT_ID_OUT_OF_RANGE, 2}};
  EXPECT_EQ(module->Register(secondInput), AAX_ERROR_PORT_ID_OUT_OF_RANGE);
  const auto& calls = module->Description().calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "AddComponent()"), 1);
  ASSERT_FALSE(calls.empty());
  // rfind at position 0 tests that the last logged call begins with "AddAudioIn(", whatever its
  // arguments.
  EXPECT_EQ(calls.back().rfind("AddAudioIn(", 0), 0u) << calls.back();

  RegistrationOptions noDefinition;
  // Withholding the definition object fails with AAX_ERROR_NULL_OBJECT, the same code a failing
  // NewDescriptor gives above.
  noDefinition.giveNoDefinition = true;
  EXPECT_EQ(module->Register(noDefinition), AAX_ERROR_NULL_OBJECT);
  EXPECT_FALSE(module->IsRegistered());

  // The failed attempts before it leave nothing that blocks a later clean registration.
  EXPECT_EQ(module->Register(), AAX_SUCCESS);
  EXPECT_TRUE(module->IsRegistered());
}
