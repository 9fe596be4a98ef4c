// The host's automation record and request queue stay bounded however long a
// gesture goes on, and the requests the host delivers keep their last values.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/HostAutomation.h"

using murvhost::AutomationEvent;
using murvhost::HostAutomation;

TEST(HostAutomationBounds, ALongGestureKeepsTheRecordBoundedAndTheLatestValues) {
  HostAutomation automation;
  ASSERT_EQ(automation.RegisterParameter("1"), 0);
  ASSERT_EQ(automation.RegisterParameter("2"), 0);
  automation.ClearEvents();

  // Three times the record's size in set-value requests, "2" once among them.
  const int count = 3 * static_cast<int>(HostAutomation::kMaxRecordedEvents);
  ASSERT_EQ(automation.PostTouchRequest("1"), 0);
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(automation.PostSetValueRequest("1", i / double(count)), 0);
    if (i == 10) {
      ASSERT_EQ(automation.PostSetValueRequest("2", 0.5), 0);
    }
  }
  ASSERT_EQ(automation.PostReleaseRequest("1"), 0);

  const std::vector<AutomationEvent> events = automation.Events();
  ASSERT_EQ(events.size(), HostAutomation::kMaxRecordedEvents);
  // The latest requests, in order: the sets before the release, then it.
  EXPECT_EQ(events.back().kind, AutomationEvent::Kind::Release);
  const AutomationEvent& lastSet = events[events.size() - 2];
  EXPECT_EQ(lastSet.kind, AutomationEvent::Kind::SetValue);
  EXPECT_EQ(lastSet.value, (count - 1) / double(count));
  EXPECT_EQ(events.front().value, (count - static_cast<int>(events.size()) + 1) / double(count));

  // One waiting request per parameter, with its latest value, in the order
  // the parameters were first asked for; then none.
  using Requests = std::vector<std::pair<std::string, double>>;
  EXPECT_EQ(automation.TakePendingRequests(),
            (Requests{{"1", (count - 1) / double(count)}, {"2", 0.5}}));
  EXPECT_TRUE(automation.TakePendingRequests().empty());
  automation.ClearEvents();
  EXPECT_TRUE(automation.Events().empty());
}
