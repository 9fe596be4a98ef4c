#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AAX_IAutomationDelegate.h"

namespace murvhost {

struct AutomationEvent {
  enum class Kind { Register, Unregister, Touch, SetValue, Release, CurrentValue };
  Kind kind = Kind::Register;
  std::string parameterID;
  double value = 0.0; // SetValue, CurrentValue
};

const char* AutomationEventKindName(AutomationEvent::Kind kind);

// The host's automation of one instance. It records the requests (the latest
// kMaxRecordedEvents of them); set-value requests wait until the host
// delivers them back to the instance as updates (Instance::Idle), the latest
// value per parameter, so that neither grows with the length of a gesture. A
// registered parameter is connected unless the host disconnects it.
class HostAutomation : public AAX_IAutomationDelegate {
public:
  // Far more than any test looks at; a few megabytes at most.
  static constexpr size_t kMaxRecordedEvents = 65536;

  AAX_Result RegisterParameter(AAX_CParamID inParameterID) override;
  AAX_Result UnregisterParameter(AAX_CParamID inParameterID) override;
  AAX_CBoolean IsParameterConnected(AAX_CParamID inParameterID) const override;
  AAX_Result PostTouchRequest(AAX_CParamID inParameterID) override;
  AAX_Result PostSetValueRequest(AAX_CParamID inParameterID, double inNormalizedValue) override;
  AAX_Result PostReleaseRequest(AAX_CParamID inParameterID) override;
  AAX_Result PostCurrentValue(AAX_CParamID inParameterID, double inNormalizedValue) override;
  AAX_Result GetTouchState(AAX_CParamID inParameterID, AAX_CBoolean* outTouched) override;

  // Connection of every registered parameter that was not set one by one.
  void SetConnectedByDefault(bool connected);
  void SetConnected(const std::string& parameterID, bool connected);

  // The recorded requests, oldest first: every one since the last
  // ClearEvents, or the latest kMaxRecordedEvents of them.
  std::vector<AutomationEvent> Events() const;
  void ClearEvents();
  // The set-value requests not yet delivered, one per parameter with its
  // latest value, in the order the parameters were first asked for; empties
  // the queue.
  std::vector<std::pair<std::string, double>> TakePendingRequests();

private:
  AAX_Result Record(AutomationEvent::Kind kind, AAX_CParamID id, double value = 0.0);

  mutable std::mutex mMutex; // the editor may post from its own thread
  std::deque<AutomationEvent> mEvents;
  std::set<std::string> mRegistered;
  std::set<std::string> mTouched;
  std::map<std::string, bool> mConnection;
  bool mConnectedByDefault = true;
  std::vector<std::pair<std::string, double>> mPending;
};

} // namespace murvhost
