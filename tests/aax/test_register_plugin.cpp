/*
 * Tests the module's exported entry points against a recording host. ACFRegisterPlugin takes the
 * collection the host provides, runs the program's GetEffectDescriptions, and hands out the
 * plug-in definition only on success. Failures, result exceptions and other exceptions are each
 * traced and turned into a returned error, with the definition pointer cleared. The other entry
 * points report the SDK version and refuse component and class factory requests. They also allow
 * unloading only while no effect object is alive, and connect or disconnect the module's host
 * services.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "AAX_CEffectParameters.h"
#include "AAX_CHostServices.h"
#include "AAX_CheckedResult.h"
#include "AAX_Errors.h"
#include "AAX_Exports.h"
#include "AAX_ICollection.h"
#include "host/HostServices.h"
#include "host/RecordingCollection.h"

namespace {

// What this test program's plug-in description does.
std::function<AAX_Result(AAX_ICollection*)> gDescribe;

class RegisterPlugin : public ::testing::Test {
protected:
  void SetUp() override { host.SetCollection(&collection); }
  // Shutting down after each test disconnects the host services. Clearing gDescribe keeps one
  // test's description from reaching the next.
  void TearDown() override {
    ACFShutdown(&host);
    gDescribe = nullptr;
  }

  std::vector<std::string> Traces() const {
    std::vector<std::string> texts;
    for (const auto& trace : host.Traces())
      texts.push_back(trace.message);
    return texts;
  }

  murvhost::RecordingCollection collection;
  murvhost::HostServices host;
  AAX_IACFPluginDefinition* definition = nullptr;
};

} // namespace

// The description function that ACFRegisterPlugin calls for this program. It forwards to whatever
// the current test placed in gDescribe.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection) {
  return gDescribe ? gDescribe(collection) : AAX_SUCCESS;
}

TEST_F(RegisterPlugin, ZeroHandsTheDefinitionOver) {
  gDescribe = [](AAX_ICollection* c) {
    AAX_IEffectDescriptor* effect = c->NewDescriptor();
    effect->AddName("Test");
    return c->AddEffect("com.example.test", effect);
  };
  EXPECT_EQ(ACFRegisterPlugin(&host, &definition), AAX_SUCCESS);
  // The definition handed out is the one the recording collection made.
  EXPECT_EQ(definition, collection.GetPluginDefinition());
  ASSERT_EQ(collection.Description().effects.size(), 1u);
  EXPECT_EQ(collection.Description().effects[0].names, std::vector<std::string>{"Test"});
  EXPECT_TRUE(Traces().empty());
}

TEST_F(RegisterPlugin, NonZeroIsTracedThrownCaughtAndReturned) {
  gDescribe = [](AAX_ICollection*) { return AAX_ERROR_NULL_OBJECT; };
  // Set to a non-null pointer first, so the test can see that a failure clears it.
  definition = reinterpret_cast<AAX_IACFPluginDefinition*>(&host); // must be cleared
  EXPECT_EQ(ACFRegisterPlugin(&host, &definition), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(definition, nullptr);
  EXPECT_EQ(Traces(), (std::vector<std::string>{
                          "AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)",
                          "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)"}));
}

TEST_F(RegisterPlugin, AResultExceptionFromTheDescriptionEndsTheRegistration) {
  gDescribe = [](AAX_ICollection*) -> AAX_Result {
    // Assigning a failing code to the checked result throws during the description. The success
    // return is never reached, and registration returns the thrown code.
    AAX_CheckedResult err;
    err = AAX_ERROR_INVALID_CHUNK_INDEX;
    return AAX_SUCCESS;
  };
  EXPECT_EQ(ACFRegisterPlugin(&host, &definition), AAX_ERROR_INVALID_CHUNK_INDEX);
  EXPECT_EQ(definition, nullptr);
  EXPECT_EQ(Traces().back(),
            "AAXRegisterPlugin exception caught: AAX_ERROR_INVALID_CHUNK_INDEX (-20006)");
}

TEST_F(RegisterPlugin, OtherExceptionsNeverLeaveTheModule) {
  gDescribe = [](AAX_ICollection*) -> AAX_Result { throw std::bad_alloc(); };
  EXPECT_EQ(ACFRegisterPlugin(&host, &definition), AAX_ERROR_UNKNOWN_EXCEPTION);
  EXPECT_EQ(definition, nullptr);
  ASSERT_EQ(Traces().size(), 1u);
  // rfind from position 0 checks that the trace starts with the prefix, whatever text follows it.
  EXPECT_EQ(Traces()[0].rfind("AAXRegisterPlugin exception caught: ", 0), 0u);
}

TEST_F(RegisterPlugin, ZeroWithoutADefinitionAnswersNullObject) {
  murvhost::RegistrationOptions options;
  options.giveNoDefinition = true;
  // The description succeeds but this collection yields no definition, and registration answers
  // that with null object. A null output pointer is refused the same way.
  murvhost::RecordingCollection noDefinition(options);
  host.SetCollection(&noDefinition);
  EXPECT_EQ(ACFRegisterPlugin(&host, &definition), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(definition, nullptr);
  EXPECT_EQ(ACFRegisterPlugin(&host, nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST_F(RegisterPlugin, AHostWithoutCollectionGivesTheDescriptionNoDescriptor) {
  host.SetCollection(nullptr);
  bool sawNull = false;
  gDescribe = [&](AAX_ICollection* c) {
    sawNull = c->NewDescriptor() == nullptr;
    return sawNull ? AAX_ERROR_NULL_OBJECT : AAX_SUCCESS;
  };
  EXPECT_EQ(ACFRegisterPlugin(&host, &definition), AAX_ERROR_NULL_OBJECT);
  EXPECT_TRUE(sawNull);
}

TEST_F(RegisterPlugin, TheOtherEntryPoints) {
  uint64_t version = 0;
  EXPECT_EQ(ACFGetSDKVersion(&version), AAX_SUCCESS);
  EXPECT_EQ(version, AAX_kSDKVersion);
  EXPECT_EQ(ACFGetSDKVersion(nullptr), AAX_ERROR_NULL_OBJECT);

  void* out = &version;
  // Both requests are unimplemented and still set the output to null.
  EXPECT_EQ(ACFRegisterComponent(&host, 0, &out), AAX_ERROR_UNIMPLEMENTED);
  EXPECT_EQ(out, nullptr);
  out = &version;
  EXPECT_EQ(ACFGetClassFactory(&host, 0, &out), AAX_ERROR_UNIMPLEMENTED);
  EXPECT_EQ(out, nullptr);

  EXPECT_EQ(ACFCanUnloadNow(&host), AAX_SUCCESS);
  AAX_IEffectParameters* alive = new AAX_CEffectParameters();
  // While an effect parameters object exists, the module refuses to unload.
  EXPECT_NE(ACFCanUnloadNow(&host), AAX_SUCCESS);
  // After AddRef the count is 2. The first Release leaves 1 and the second reaches 0, after which
  // unloading is allowed again.
  alive->AddRef();
  EXPECT_EQ(alive->Release(), 1u);
  EXPECT_EQ(alive->Release(), 0u);
  EXPECT_EQ(ACFCanUnloadNow(&host), AAX_SUCCESS);

  // Startup gives the module its host; shutdown takes it away again.
  EXPECT_EQ(ACFStartup(&host), AAX_SUCCESS);
  AAX_CHostServices::Trace(AAX_eTracePriorityHost_Normal, "before");
  EXPECT_EQ(ACFShutdown(&host), AAX_SUCCESS);
  // After shutdown the module has no host, so this trace is not recorded.
  AAX_CHostServices::Trace(AAX_eTracePriorityHost_Normal, "after");
  EXPECT_EQ(Traces(), std::vector<std::string>{"before"});
}
