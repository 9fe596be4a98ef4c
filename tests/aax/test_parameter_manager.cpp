/*
 * Tests the parameter manager's lookup by identifier and by index, and its refusal of null and
 * duplicate parameters. It also checks that the manager registers with the host automation only
 * the parameters that can be automated.
 */
#include <gtest/gtest.h>

#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CParameterManager.h"
#include "AAX_Errors.h"
#include "host/HostAutomation.h"

namespace {

// Builds a double parameter whose name equals its identifier. A false second argument makes it not
// automatable.
AAX_IParameter* NewParameter(const char* id, bool automatable = true) {
  return new AAX_CParameter<double>(id, id, 0.0, AAX_CLinearTaperDelegate<double>(),
                                    AAX_CNumberDisplayDelegate<double>(), automatable);
}

} // namespace

TEST(ParameterManager, FindsParametersByIdentifierAndIndex) {
  AAX_CParameterManager manager;
  for (const char* id : {"", "1", "2", "3"})
    ASSERT_EQ(manager.AddParameter(NewParameter(id)), AAX_SUCCESS);
  EXPECT_EQ(manager.NumParameters(), 4);
  EXPECT_EQ(manager.GetParameterIndex(""), 0); // the empty identifier is a real one
  EXPECT_EQ(manager.GetParameterIndex("3"), 3);
  EXPECT_STREQ(manager.GetParameter(2)->Identifier(), "2");
  EXPECT_EQ(manager.GetParameterByID("2"), manager.GetParameter(2));

  // Unknown and null identifiers give index -1, and out-of-range indices give null.
  EXPECT_EQ(manager.GetParameterIndex("4"), -1);
  EXPECT_EQ(manager.GetParameterIndex(nullptr), -1);
  EXPECT_EQ(manager.GetParameterByID("10"), nullptr);
  EXPECT_EQ(manager.GetParameter(-1), nullptr);
  EXPECT_EQ(manager.GetParameter(4), nullptr);

  // Indices follow the order of adding, so removing "1" moves "2" down from index 2 to 1.
  manager.RemoveParameterByID("1");
  EXPECT_EQ(manager.GetParameterIndex("2"), 1);
}

TEST(ParameterManager, RefusesNullAndDuplicateParameters) {
  AAX_CParameterManager manager;
  ASSERT_EQ(manager.AddParameter(NewParameter("1")), AAX_SUCCESS);
  // A second parameter with an identifier already present is refused as an invalid id, and the
  // count stays at 1.
  EXPECT_EQ(manager.AddParameter(NewParameter("1")), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(manager.AddParameter(nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(manager.NumParameters(), 1);
}

TEST(ParameterManager, RegistersAutomatableParametersWithTheHost) {
  murvhost::HostAutomation automation;
  AAX_CParameterManager manager;
  // Initialize hands the manager the automation object, so parameters added afterwards are
  // registered there if they are automatable.
  manager.Initialize(&automation);
  manager.AddParameter(NewParameter("1"));
  manager.AddParameter(NewParameter("2", false));
  EXPECT_TRUE(automation.IsParameterConnected("1"));
  EXPECT_FALSE(automation.IsParameterConnected("2"));
  manager.RemoveAllParameters();
  // Only what was registered is unregistered.
  const auto events = automation.Events();
  // Only "1" was registered, so removing all parameters adds a single event after its
  // registration. That makes two events, the second an unregister.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, murvhost::AutomationEvent::Kind::Unregister);
  EXPECT_FALSE(automation.IsParameterConnected("1"));
}
