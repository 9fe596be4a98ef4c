// Both deliverables loaded through their entry points by the host library.

#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "AAX_Exports.h"
#include "E2ESupport.h"
#include "host/Instance.h"
#include "host/PluginModule.h"

using murvhost::Flavour;
using murvhost::PluginModule;
using murvhost::RegistrationOptions;

namespace {

// Name labels each SCOPED_TRACE, path goes to PluginModule::Load or Open, and flavour is what
// GetFlavour must report.
struct Deliverable {
  const char* name;
  std::string path;
  Flavour flavour;
};

// Mac comes before Win; every loop over this list tags its failures with the name, so a message
// shows which deliverable broke.
std::vector<Deliverable> Deliverables() {
  return {{"mac", murve2e::MacDeliverable(), Flavour::Mac},
          {"win", murve2e::WinDeliverable(), Flavour::Win}};
}

// Keeps only each trace's message, so a whole trace sequence can be compared with one EXPECT_EQ.
std::vector<std::string> TraceTexts(const PluginModule& module) {
  std::vector<std::string> texts;
  for (const auto& trace : module.Traces())
    texts.push_back(trace.message);
  return texts;
}

// The size check runs first so that text.size() - suffix.size() cannot wrap around: with text "ab"
// and suffix "abc" it returns false without calling compare.
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

TEST(LoadDeliverables, RegistersAndMakesInstancesOfEachComponent) {
  for (const Deliverable& d : Deliverables()) {
    SCOPED_TRACE(d.name);
    const auto module = PluginModule::Load(d.path);
    EXPECT_EQ(module->GetFlavour(), d.flavour);
    if (d.flavour == Flavour::Mac) {
      EXPECT_TRUE(EndsWith(module->ModulePath(), "MURV.aaxplugin/Contents/MacOS/MURV"));
    }
    EXPECT_EQ(module->SDKVersion(), AAX_kSDKVersion);
    EXPECT_TRUE(module->Traces().empty());
    EXPECT_TRUE(module->Assertions().empty());

    const auto& effect = module->Effect();
    // An ASSERT inside the loop ends the whole test, so the later deliverable is not checked
    // either.
    ASSERT_EQ(effect.components.size(), 2u);
    // With no instance alive the module may unload; each instance below blocks that until it is
    // destroyed at the end of its iteration, so after the loop it is true again.
    EXPECT_TRUE(module->CanUnloadNow());
    for (size_t component = 0; component < 2; ++component) {
      // The second value selects the component, and the expected channel count is index plus one:
      // component 0 gives 1 channel, component 1 gives 2.
      auto instance = murvhost::Instance::Create(module, {0, component, 44100.0f});
      const int32_t channels = static_cast<int32_t>(component) + 1;
      EXPECT_EQ(instance->InputChannels(), channels);
      EXPECT_EQ(instance->OutputChannels(), channels);
      EXPECT_FALSE(module->CanUnloadNow());
    }
    EXPECT_TRUE(module->CanUnloadNow());
  }
}

// Each deliverable is a module of its own: both can be loaded side by side.
TEST(LoadDeliverables, BothFlavoursLoadSideBySide) {
  const auto mac = PluginModule::Load(murve2e::MacDeliverable());
  const auto win = PluginModule::Load(murve2e::WinDeliverable());
  auto macInstance = murvhost::Instance::Create(mac);
  auto winInstance = murvhost::Instance::Create(win);
  EXPECT_FALSE(mac->CanUnloadNow());
  EXPECT_FALSE(win->CanUnloadNow());
  // Releasing the mac instance frees only the mac module; the win module stays held by its own
  // instance.
  macInstance.reset();
  EXPECT_TRUE(mac->CanUnloadNow());
  EXPECT_FALSE(win->CanUnloadNow());
}

namespace {

// Options inject the failure, result is the code Register must return, and reportLines lists the
// assertion lines in order, empty when none are expected.
struct RegistrationCase {
  const char* name;
  RegistrationOptions options;
  AAX_Result result;
  std::vector<int32_t> reportLines;
};

// Makes a single named description method answer the given code.
RegistrationOptions Failing(const std::string& method, AAX_Result code) {
  RegistrationOptions options;
  options.failures = {{method, code}};
  return options;
}

} // namespace

// What the host gets back when its description objects fail: the code, the
// two traces of the SDK's registration routine, the assertion reports of the
// description unit, and no effect.
TEST(LoadDeliverables, AFailedRegistrationAnswersTheFailingCode) {
  // AddName yields two reports at one line and one more at a second line, AddEffect only that
  // second line, and the other two cases none.
  const RegistrationCase cases[] = {
      {"a component step",
       Failing("AddClock", AAX_ERROR_PORT_ID_OUT_OF_RANGE),
       AAX_ERROR_PORT_ID_OUT_OF_RANGE,
       {}},
      {"AddName",
       Failing("AddName", AAX_ERROR_INVALID_ARGUMENT),
       AAX_ERROR_INVALID_ARGUMENT,
       {236, 236, 251}},
      {"AddEffect",
       Failing("AddEffect", AAX_ERROR_DUPLICATE_EFFECT_ID),
       AAX_ERROR_DUPLICATE_EFFECT_ID,
       {251}},
      {"no descriptor", Failing("NewDescriptor", AAX_ERROR_NULL_OBJECT), AAX_ERROR_NULL_OBJECT, {}},
  };
  for (const Deliverable& d : Deliverables()) {
    // Open leaves registration to the explicit Register calls; the same module serves every case,
    // which is why records are cleared before each one.
    const auto module = PluginModule::Open(d.path);
    for (const RegistrationCase& c : cases) {
      SCOPED_TRACE(std::string(d.name) + ": " + c.name);
      module->ClearRecords();
      EXPECT_EQ(module->Register(c.options), c.result);
      EXPECT_FALSE(module->IsRegistered());
      EXPECT_TRUE(module->Description().effects.empty());
      // Exactly two traces are expected: one when the checked result throws, one when the
      // registration routine catches it.
      EXPECT_EQ(TraceTexts(*module),
                (std::vector<std::string>{
                    "AAX_CheckedResult - throwing " + AAX_ResultText(c.result),
                    "AAXRegisterPlugin exception caught: " + AAX_ResultText(c.result)}));
      std::vector<int32_t> lines;
      for (const auto& report : module->Assertions()) {
        lines.push_back(report.line);
        EXPECT_TRUE(EndsWith(report.file, "plugin/IPlugAAX_Describe.cpp")) << report.file;
        EXPECT_EQ(report.condition, "err == AAX_SUCCESS");
        EXPECT_EQ(report.flags, 1);
      }
      EXPECT_EQ(lines, c.reportLines);
    }
    // The module still registers once the host stops failing.
    module->ClearRecords();
    // Default options inject no failure.
    EXPECT_EQ(module->Register(), AAX_SUCCESS);
    EXPECT_TRUE(module->Assertions().empty());
  }
}

TEST(LoadDeliverables, AComponentFailureDeclaresNothingAfterIt) {
  const auto module = PluginModule::Open(murve2e::WinDeliverable());
  RegistrationOptions options;
  options.failures = {{"AddClock", AAX_ERROR_PORT_ID_OUT_OF_RANGE}};
  ASSERT_EQ(module->Register(options), AAX_ERROR_PORT_ID_OUT_OF_RANGE);
  const auto& calls = module->Description().calls;
  ASSERT_FALSE(calls.empty());
  // rfind with position 0 tests for a prefix: the failing AddClock must be the last recorded call.
  EXPECT_EQ(calls.back().rfind("AddClock(", 0), 0u) << calls.back();
  for (const std::string& call : calls) {
    // npos means no call starts with either name, so no proc pointer or manufacturer name was
    // declared.
    EXPECT_EQ(call.rfind("AddProcPtr", 0), std::string::npos) << call;
    EXPECT_EQ(call.rfind("SetManufacturerName", 0), std::string::npos) << call;
  }
}
