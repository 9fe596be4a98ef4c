/*
 * Checks, against a recording host, that AAX_CheckedResult lets AAX_SUCCESS through silently but
 * traces and throws on a failure code. It also checks that AAX_CHostServices passes assertion
 * reports on unchanged and formats traces before recording them. The WithHost fixture installs the
 * recorder before each test and removes it afterwards. The test without the fixture installs and
 * clears its own hosts. BareHost offers no services at all, and a failure still throws with it
 * installed.
 */
#include <gtest/gtest.h>

#include "AAX_CHostServices.h"
#include "AAX_CheckedResult.h"
#include "AAX_Errors.h"
#include "host/HostServices.h"

namespace {

// Installs a recording host for the duration of a test.
class WithHost : public ::testing::Test {
protected:
  void SetUp() override { AAX_CHostServices::Set(&host); }
  // Clearing the pointer keeps a later test from reaching this fixture's host after the fixture is
  // destroyed.
  void TearDown() override { AAX_CHostServices::Set(nullptr); }
  murvhost::HostServices host;
};

// A host that offers neither a trace nor an assertion service.
class BareHost : public AAX_IACFHost {
public:
  AAX_IACFCollection* GetDescriptionCollection() override { return nullptr; }
  AAX_IACFTraceService* GetTraceService() override { return nullptr; }
  AAX_IACFAssertionService* GetAssertionService() override { return nullptr; }
};

} // namespace

using CheckedResult = WithHost;
using HostServicesForwarding = WithHost;

TEST_F(CheckedResult, SuccessPassesQuietly) {
  AAX_CheckedResult result;
  EXPECT_NO_THROW(result = AAX_SUCCESS);
  EXPECT_EQ(static_cast<AAX_Result>(result), AAX_SUCCESS);
  EXPECT_TRUE(host.Traces().empty());
}

TEST_F(CheckedResult, AFailureIsTracedAndThrownWithItsCode) {
  AAX_CheckedResult result;
  try {
    result = AAX_ERROR_NULL_OBJECT;
    FAIL() << "no exception";
  } catch (const AAX::Exception::ResultError& error) {
    EXPECT_EQ(error.Result(), AAX_ERROR_NULL_OBJECT);
    EXPECT_STREQ(error.what(), "AAX_ERROR_NULL_OBJECT (-20004)");
  }
  ASSERT_EQ(host.Traces().size(), 1u);
  EXPECT_EQ(host.Traces()[0].message,
            "AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)");
  // A code with no name is expected as AAX_UNKNOWN_RESULT followed by its number, and constructing
  // the temporary is enough to throw.
  EXPECT_THROW(AAX_CheckedResult{-5}, AAX::Exception::ResultError);
  EXPECT_EQ(host.Traces()[1].message, "AAX_CheckedResult - throwing AAX_UNKNOWN_RESULT (-5)");
}

TEST(CheckedResultWithoutHost, StillThrows) {
  AAX_CHostServices::Set(nullptr);
  EXPECT_THROW(AAX_CheckedResult{AAX_ERROR_INVALID_CHUNK_ID}, AAX::Exception::ResultError);
  BareHost bare;
  AAX_CHostServices::Set(&bare);
  EXPECT_THROW(AAX_CheckedResult{AAX_ERROR_INVALID_CHUNK_ID}, AAX::Exception::ResultError);
  // With no assertion service, a report still comes back as AAX_SUCCESS.
  EXPECT_EQ(AAX_CHostServices::HandleAssertFailure("f.cpp", 1, "x", 1), AAX_SUCCESS);
  AAX_CHostServices::Set(nullptr);
}

TEST_F(HostServicesForwarding, AssertionsReachTheHostUnchanged) {
  EXPECT_EQ(AAX_CHostServices::HandleAssertFailure("/src/IPlugAAX_Describe.cpp", 236,
                                                   "err == AAX_SUCCESS", 1),
            AAX_SUCCESS);
  ASSERT_EQ(host.Assertions().size(), 1u);
  const murvhost::AssertionRecord report = host.Assertions()[0];
  EXPECT_EQ(report.file, "/src/IPlugAAX_Describe.cpp");
  EXPECT_EQ(report.line, 236);
  EXPECT_EQ(report.condition, "err == AAX_SUCCESS");
  EXPECT_EQ(report.flags, 1);
}

TEST_F(HostServicesForwarding, TracesAreFormattedBeforeTheyLeave) {
  AAX_CHostServices::Trace(AAX_eTracePriorityHost_High, "%s=%d", "count", 3);
  // At 5000 characters, this checks that a long message is recorded whole.
  const std::string longText(5000, 'a');
  AAX_CHostServices::Trace(AAX_eTracePriorityHost_Normal, "%s", longText.c_str());
  ASSERT_EQ(host.Traces().size(), 2u);
  EXPECT_EQ(host.Traces()[0].message, "count=3");
  EXPECT_EQ(host.Traces()[0].priority, AAX_eTracePriorityHost_High);
  EXPECT_EQ(host.Traces()[1].message, longText);
}
