// How the description answers failing host calls.

#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_Exports.h"
#include "DescribeHost.h"
#include "plugin/IPlugAAX_Describe.h"

using murvhost::CallFailure;
using murvhost::FieldKind;
using murvtest::DescribeHost;

namespace {

// Checks every assertion report the host collected: the file must end in
// plugin/IPlugAAX_Describe.cpp, and the condition text and flags must match. With no reports it
// checks nothing. Comparing sizes first keeps the suffix subtraction from wrapping.
void ExpectReportsFromTheDescriptionUnit(const DescribeHost& host) {
  for (const auto& report : host.Assertions()) {
    const std::string suffix = "plugin/IPlugAAX_Describe.cpp";
    EXPECT_TRUE(report.file.size() >= suffix.size() &&
                report.file.compare(report.file.size() - suffix.size(), suffix.size(), suffix) == 0)
        << report.file;
    EXPECT_EQ(report.condition, "err == AAX_SUCCESS");
    EXPECT_EQ(report.flags, 1);
  }
}

// One failing-call scenario: the failures injected into the host, and the result
// GetEffectDescriptions must return. It also holds the assertion lines the host must log, in
// order, and whether AddEffect was reached and the effect recorded.
struct ResultCase {
  const char* name;
  std::vector<CallFailure> failures;
  AAX_Result result;
  std::vector<int32_t> reportLines;
  bool addEffectCalled;
  bool effectAdded;
};

// Failures of AddPackageName, SetManufacturerName and SetPackageVersion leave the result at
// AAX_SUCCESS. A failing AddName, AddCategory or AddProcPtr skips AddEffect, while a failing
// AddEffect is called but records nothing.
const ResultCase kResultCases[] = {
    {"every call succeeds", {}, AAX_SUCCESS, {}, true, true},
    {"AddName fails", {{"AddName", -20021}}, -20021, {236, 236, 251}, false, false},
    {"AddPackageName fails", {{"AddPackageName", -20021}}, AAX_SUCCESS, {}, true, true},
    {"AddCategory fails", {{"AddCategory", -20009}}, -20009, {236, 236, 251}, false, false},
    // Both creation functions are still offered; only the effect is left out.
    {"both AddProcPtr fail", {{"AddProcPtr", -20010}}, -20010, {251}, false, false},
    {"the editor's AddProcPtr fails", {{"AddProcPtr", -20001, 2}}, -20001, {251}, false, false},
    // The codes are combined bit by bit: -20006 | -20004 is -20002.
    {"AddName and AddCategory fail",
     {{"AddName", -20006}, {"AddCategory", -20004}},
     -20002,
     {236, 236, 251},
     false,
     false},
    {"AddEffect fails", {{"AddEffect", -20020}}, -20020, {251}, true, false},
    {"SetManufacturerName fails", {{"SetManufacturerName", -20021}}, AAX_SUCCESS, {}, true, true},
    {"SetPackageVersion fails", {{"SetPackageVersion", -20021}}, AAX_SUCCESS, {}, true, true},
};

} // namespace

TEST(DescriptionFailures, ResultReportsAndWhatIsStillDeclared) {
  for (const ResultCase& c : kResultCases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh host, so failures and logs never carry over from one case to the
    // next.
    DescribeHost host(c.failures);
    EXPECT_EQ(GetEffectDescriptions(host.Collection()), c.result);
    EXPECT_EQ(host.AssertionLines(), c.reportLines);
    ExpectReportsFromTheDescriptionUnit(host);
    EXPECT_TRUE(host.Traces().empty());

    EXPECT_EQ(host.Description().effects.size(), c.effectAdded ? 1u : 0u);
    EXPECT_EQ(host.CountCalls("AddEffect("), c.addEffectCalled ? 1u : 0u);
    // Both components, both creation functions, the manufacturer and the
    // version are declared whatever failed before.
    EXPECT_EQ(host.CountCalls("AddComponent("), 2u);
    EXPECT_EQ(host.CountCalls("AddProcPtr("), 2u);
    EXPECT_TRUE(host.Called("SetManufacturerName("));
    EXPECT_TRUE(host.Called("SetPackageVersion("));
    // Whatever failed, SetPackageVersion is the final host call.
    EXPECT_EQ(host.Calls().back(), "SetPackageVersion(0x00010000)");
  }
}

// A missing descriptor stops everything: only NewDescriptor() is logged, and the failure is
// returned without an assertion report or trace.
TEST(DescriptionFailures, NoDescriptorEndsAtOnce) {
  DescribeHost host({{"NewDescriptor", AAX_ERROR_NULL_OBJECT}});
  EXPECT_EQ(GetEffectDescriptions(host.Collection()), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(host.Calls(), std::vector<std::string>{"NewDescriptor()"});
  EXPECT_FALSE(host.Called("SetManufacturerName("));
  EXPECT_FALSE(host.Called("SetPackageVersion("));
  EXPECT_TRUE(host.Assertions().empty());
  EXPECT_TRUE(host.Traces().empty());
}

// A null collection is refused with AAX_ERROR_NULL_OBJECT, and the host sees no assertion report.
TEST(DescriptionFailures, NoCollectionIsANullObject) {
  DescribeHost host;
  EXPECT_EQ(GetEffectDescriptions(nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_TRUE(host.Assertions().empty());
}

namespace {

// One failing step inside a component. The code is what the thrown ResultError must carry; for the
// -1 "gives none" cases that is AAX_ERROR_NULL_OBJECT rather than the injected value.
struct ComponentCase {
  const char* name;
  CallFailure failure;
  AAX_Result code;        // the code the exception carries
  size_t componentsAdded; // before the failure
};

// The last two cases fail in the stereo component, after the mono one is already added. All the
// others fail in the mono component.
const ComponentCase kComponentCases[] = {
    {"AddAudioIn", {"AddAudioIn", -20016}, -20016, 0},
    {"AddAudioOut", {"AddAudioOut", -20016}, -20016, 0},
    {"AddAudioBufferLength", {"AddAudioBufferLength", -20009}, -20009, 0},
    {"AddClock", {"AddClock", -20009}, -20009, 0},
    {"AddMIDINode", {"AddMIDINode", -20021}, -20021, 0},
    {"AddPrivateData", {"AddPrivateData", -20023}, -20023, 0},
    {"NewPropertyMap gives none", {"NewPropertyMap", -1}, AAX_ERROR_NULL_OBJECT, 0},
    {"AddProperty", {"AddProperty", -20021}, -20021, 0},
    {"AddProcessProc_Native", {"AddProcessProc_Native", -20015}, -20015, 0},
    {"NewComponentDescriptor gives none", {"NewComponentDescriptor", -1}, AAX_ERROR_NULL_OBJECT, 0},
    {"the stereo component's AddComponent", {"AddComponent", -20015, 2}, -20015, 1},
    {"the stereo component's AddAudioIn", {"AddAudioIn", -20016, 2}, -20016, 1},
};

} // namespace

// Unlike the calls in the result table, a failing component step throws instead of returning.
// thrown starts at AAX_SUCCESS, so a call that does not throw leaves a value no case expects.
TEST(DescriptionFailures, AFailingComponentStepEndsTheDescription) {
  for (const ComponentCase& c : kComponentCases) {
    SCOPED_TRACE(c.name);
    DescribeHost host({c.failure});
    AAX_Result thrown = AAX_SUCCESS;
    try {
      GetEffectDescriptions(host.Collection());
      ADD_FAILURE() << "no exception";
    } catch (const AAX::Exception::ResultError& error) {
      thrown = error.Result();
    }
    EXPECT_EQ(thrown, c.code);
    // Exactly one trace is expected: the throw message naming the result's text.
    EXPECT_EQ(host.Traces(),
              std::vector<std::string>{"AAX_CheckedResult - throwing " + AAX_ResultText(c.code)});
    EXPECT_TRUE(host.Assertions().empty());

    // The failing call is the last one: nothing after it is declared.
    const std::string& last = host.Calls().back();
    // rfind with position 0 can only match at the start, so this is a starts-with test on the last
    // logged call.
    EXPECT_EQ(last.rfind(c.failure.method, 0), 0u) << last;
    EXPECT_EQ(host.Effect().components.size(), c.componentsAdded);
    EXPECT_FALSE(host.Called("AddProcPtr"));
    EXPECT_FALSE(host.Called("AddEffect"));
    EXPECT_FALSE(host.Called("SetManufacturerName("));
    EXPECT_FALSE(host.Called("SetPackageVersion("));
  }
}

// The walk over configurations, reached with other channel strings.
TEST(DescriptionWalks, ASideChainInputDescribesTheSingleBusConfigurations) {
  // Failing AddName makes DescribeEffect log its reports, so their lines show which checks ran.
  DescribeHost host({{"AddName", -20021}});
  // Configuration 1 has a second (side-chain) input bus: only configuration 0
  // becomes a component, and it asks for the side-chain input.
  EXPECT_EQ(murvdescribe::DescribeEffect(host.Collection(), "1-1 1.1-1"), -20021);
  EXPECT_EQ(host.AssertionLines(), (std::vector<int32_t>{198, 251}));
  ExpectReportsFromTheDescriptionUnit(host);

  // The component is still recorded even though the effect itself is not added.
  const murvhost::EffectRecord effect = host.Effect();
  ASSERT_EQ(effect.components.size(), 1u);
  const auto& component = effect.components[0];
  EXPECT_EQ(component.Fields(FieldKind::SideChainIn).size(), 1u);
  EXPECT_EQ(component.Property(AAX_eProperty_SideChainStemFormat), 1);
  // It carries the same plug-in codes the default description gives its mono component.
  EXPECT_EQ(component.Property(AAX_eProperty_PlugInID_Native), 0x49454631);
  EXPECT_EQ(component.Property(AAX_eProperty_PlugInID_AudioSuite), 0x49454131);
}

// Three configurations yield only two components. The third gets AAX_ERROR_INVALID_ARGUMENT, no
// effect is added, and the package version is still set.
TEST(DescriptionWalks, AConfigurationWithoutCodesIsRefusedNotReadPastTheTable) {
  DescribeHost host;
  EXPECT_EQ(murvdescribe::DescribeEffect(host.Collection(), "1-1 2-2 4-4"),
            AAX_ERROR_INVALID_ARGUMENT);
  EXPECT_EQ(host.Effect().components.size(), 2u);
  EXPECT_EQ(host.AssertionLines(), (std::vector<int32_t>{236, 251}));
  EXPECT_TRUE(host.Description().effects.empty());
  EXPECT_TRUE(host.Called("SetPackageVersion("));
}

// One configuration with two output buses past the first. Each extra bus becomes an auxiliary
// output stem field, and the main output stays stereo.
TEST(DescriptionWalks, ExtraOutputBusesBecomeAuxiliaryOutputs) {
  DescribeHost host;
  EXPECT_EQ(murvdescribe::DescribeEffect(host.Collection(), "2-2.1.1"), AAX_SUCCESS);
  const murvhost::EffectRecord effect = host.Effect();
  ASSERT_EQ(effect.components.size(), 1u);
  const auto& component = effect.components[0];
  EXPECT_EQ(component.Fields(FieldKind::AuxOutputStem).size(), 2u);
  EXPECT_EQ(component.Property(AAX_eProperty_OutputStemFormat), 0x00010002);
}
