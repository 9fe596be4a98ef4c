/*
 * Tests a single parameter on its own. It covers defaults by value type, and how
 * SetNormalizedValue either takes a request through the taper at once or posts it to the host
 * automation. It also covers the typed getters and setters, and conversion between texts and
 * normalized values through the display delegate and the taper. AreaParameter builds a double from
 * 0 to 100 shown as a percentage. Kinds reduces the recorded automation events to their kinds for
 * comparison.
 */
#include <gtest/gtest.h>

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CUnitDisplayDelegateDecorator.h"
#include "host/HostAutomation.h"

using murvhost::AutomationEvent;
using Kind = AutomationEvent::Kind;

namespace {

AAX_CParameter<double> AreaParameter() {
  return AAX_CParameter<double>(
      "2", "Area", 50.0, AAX_CLinearTaperDelegate<double, 0>(0.0, 100.0),
      AAX_CUnitDisplayDelegateDecorator<double>(AAX_CNumberDisplayDelegate<double>(), "%"));
}

std::vector<Kind> Kinds(const murvhost::HostAutomation& automation) {
  std::vector<Kind> kinds;
  for (const auto& event : automation.Events())
    kinds.push_back(event.kind);
  return kinds;
}

} // namespace

TEST(Parameter, DefaultsDependOnTheValueType) {
  AAX_CParameter<bool> bypass("", "Master Bypass", false, AAX_CLinearTaperDelegate<bool, 0>(),
                              AAX_CBinaryDisplayDelegate<bool>("bypass", "on"));
  // A bool parameter has two steps and is discrete.
  EXPECT_EQ(bypass.GetNumberOfSteps(), 2u);
  EXPECT_EQ(bypass.GetType(), AAX_eParameterType_Discrete);
  std::string text;
  ASSERT_TRUE(bypass.GetValueString(&text));
  EXPECT_EQ(text, "bypass");

  AAX_CParameter<int32_t> onOff("5", "Bypass", 1, AAX_CLinearTaperDelegate<int32_t>(0, 1),
                                AAX_CNumberDisplayDelegate<int32_t, 0>());
  // An int32_t parameter, even one limited to 0 and 1, gets 128 steps and is continuous by
  // default.
  EXPECT_EQ(onOff.GetNumberOfSteps(), 128u);
  EXPECT_EQ(onOff.GetType(), AAX_eParameterType_Continuous);
  EXPECT_TRUE(onOff.Automatable());
  // A default of 1 on a 0 to 1 taper is normalized 1.0.
  EXPECT_EQ(onOff.GetNormalizedDefaultValue(), 1.0);
}

TEST(Parameter, AnUnconnectedRequestIsTakenThroughTheTaperAtOnce) {
  AAX_CParameter<double> area = AreaParameter();
  // False means the value was not posted to a host. With no automation delegate, the parameter
  // took it itself.
  EXPECT_FALSE(area.SetNormalizedValue(0.25));
  std::string text;
  area.GetValueString(&text);
  EXPECT_EQ(text, "25.00%");

  AAX_CParameter<int32_t> onOff("5", "Bypass", 1, AAX_CLinearTaperDelegate<int32_t>(0, 1),
                                AAX_CNumberDisplayDelegate<int32_t, 0>());
  // Normalized 0.49 falls below one half and rounds to 0, while 0.5 rounds up to 1.
  onOff.SetNormalizedValue(0.49);
  EXPECT_EQ(onOff.GetValue(), 0);
  onOff.SetNormalizedValue(0.5);
  EXPECT_EQ(onOff.GetValue(), 1);
}

TEST(Parameter, AConnectedRequestIsPostedFramedByTouchAndRelease) {
  murvhost::HostAutomation automation;
  AAX_CParameter<int32_t> onOff("5", "Bypass", 1, AAX_CLinearTaperDelegate<int32_t>(0, 1),
                                AAX_CNumberDisplayDelegate<int32_t, 0>());
  // With the delegate set and the identifier registered, the parameter is connected, and requests
  // go to the host.
  onOff.SetAutomationDelegate(&automation);
  automation.RegisterParameter("5");
  automation.ClearEvents();

  // True means the request was posted rather than applied.
  EXPECT_TRUE(onOff.SetNormalizedValue(0.3));
  EXPECT_EQ(Kinds(automation), (std::vector<Kind>{Kind::Touch, Kind::SetValue, Kind::Release}));
  // The posted value went through the taper and back; the parameter waits.
  EXPECT_EQ(automation.Events()[1].value, 0.0);
  EXPECT_EQ(onOff.GetValue(), 1);
  // This plays the host's part: applying the posted value is what changes the parameter.
  onOff.UpdateNormalizedValue(automation.Events()[1].value);
  EXPECT_EQ(onOff.GetValue(), 0);

  // A parameter the host has disconnected, or one that cannot be automated,
  // takes requests itself.
  automation.ClearEvents();
  automation.SetConnected("5", false);
  // The parameter is no longer connected, so the request is applied at once and the call returns
  // false.
  EXPECT_FALSE(onOff.SetNormalizedValue(1.0));
  EXPECT_EQ(onOff.GetValue(), 1);
  AAX_CParameter<double> fixed("9", "Fixed", 0.0, AAX_CLinearTaperDelegate<double>(),
                               AAX_CNumberDisplayDelegate<double>(), false);
  fixed.SetAutomationDelegate(&automation);
  automation.RegisterParameter("9");
  automation.ClearEvents();
  // Even when registered with the host, a non-automatable parameter applies the request itself and
  // posts nothing.
  EXPECT_FALSE(fixed.SetNormalizedValue(0.5));
  EXPECT_TRUE(automation.Events().empty());
}

TEST(Parameter, TypedAccessConvertsOnlyWhereItMeansSomething) {
  AAX_CParameter<double> area = AreaParameter();
  double d = 0.0;
  bool b = false;
  int32_t i = 0;
  EXPECT_TRUE(area.GetValueAsDouble(&d));
  EXPECT_EQ(d, 50.0);
  // A double parameter gives its value only as a double, and bool and int32_t access are refused.
  EXPECT_FALSE(area.GetValueAsBool(&b));
  EXPECT_FALSE(area.GetValueAsInt32(&i));
  EXPECT_TRUE(area.SetValueWithDouble(150.0));
  EXPECT_EQ(area.GetValue(), 100.0); // constrained to the taper's range

  AAX_CParameter<bool> bypass("", "Master Bypass", false, AAX_CLinearTaperDelegate<bool, 0>(),
                              AAX_CBinaryDisplayDelegate<bool>("bypass", "on"));
  EXPECT_TRUE(bypass.SetValueWithBool(true));
  EXPECT_TRUE(bypass.GetValueAsBool(&b));
  EXPECT_TRUE(b);
  EXPECT_FALSE(bypass.GetValueAsDouble(&d));
}

TEST(Parameter, TextsConvertThroughDisplayAndTaper) {
  AAX_CParameter<double> area = AreaParameter();
  double normalized = 0.0;
  // "75.00%" parses to 75, which the 0 to 100 taper maps to 0.75.
  ASSERT_TRUE(area.GetNormalizedValueFromString("75.00%", &normalized));
  EXPECT_EQ(normalized, 0.75);
  std::string text;
  // Normalized 0.1 maps to 10 and shows as "10.00%".
  ASSERT_TRUE(area.GetStringFromNormalizedValue(0.1, 0, &text));
  EXPECT_EQ(text, "10.00%");
  EXPECT_FALSE(area.GetNormalizedValueFromString("most", &normalized));
}
