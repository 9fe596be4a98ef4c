/*
 * Implements the AAX automation delegate of one instance as a recorder. Every delegate call takes
 * mMutex, logs through Record, then updates the set of registered parameters, the set of touched
 * parameters or the queue of pending set-value requests. TakePendingRequests hands that queue out
 * and leaves it empty. Connection is answered only for registered parameters, from the overrides
 * in mConnection or else from mConnectedByDefault.
 */
#include "host/HostAutomation.h"

#include "AAX_Errors.h"

namespace murvhost {

const char* AutomationEventKindName(AutomationEvent::Kind kind) {
  switch (kind) {
  case AutomationEvent::Kind::Register:
    return "register";
  case AutomationEvent::Kind::Unregister:
    return "unregister";
  case AutomationEvent::Kind::Touch:
    return "touch";
  case AutomationEvent::Kind::SetValue:
    return "set";
  case AutomationEvent::Kind::Release:
    return "release";
  case AutomationEvent::Kind::CurrentValue:
    return "current";
  }
  // Reached only for a value outside the enum.
  return "?";
}

// Every caller holds mMutex when it calls this. A null id is refused before anything is logged,
// and callers return at once on that error, so their own state is left unchanged too. When the log
// is full the oldest event is dropped: the 65537th event pushes out the first.
AAX_Result HostAutomation::Record(AutomationEvent::Kind kind, AAX_CParamID id, double value) {
  if (!id) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (mEvents.size() >= kMaxRecordedEvents) mEvents.pop_front();
  mEvents.push_back(AutomationEvent{kind, id, value});
  return AAX_SUCCESS;
}

AAX_Result HostAutomation::RegisterParameter(AAX_CParamID inParameterID) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (const AAX_Result r = Record(AutomationEvent::Kind::Register, inParameterID)) return r;
  mRegistered.insert(inParameterID);
  return AAX_SUCCESS;
}

AAX_Result HostAutomation::UnregisterParameter(AAX_CParamID inParameterID) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (const AAX_Result r = Record(AutomationEvent::Kind::Unregister, inParameterID)) return r;
  mRegistered.erase(inParameterID);
  // Unregistering also clears any touch, so a parameter registered again starts untouched.
  mTouched.erase(inParameterID);
  return AAX_SUCCESS;
}

AAX_CBoolean HostAutomation::IsParameterConnected(AAX_CParamID inParameterID) const {
  std::lock_guard<std::mutex> lock(mMutex);
  // A null or unregistered id is never connected, whatever mConnection says about it.
  if (!inParameterID || !mRegistered.count(inParameterID)) return 0;
  const auto set = mConnection.find(inParameterID);
  return (set == mConnection.end() ? mConnectedByDefault : set->second) ? 1 : 0;
}

AAX_Result HostAutomation::PostTouchRequest(AAX_CParamID inParameterID) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (const AAX_Result r = Record(AutomationEvent::Kind::Touch, inParameterID)) return r;
  mTouched.insert(inParameterID);
  return AAX_SUCCESS;
}

AAX_Result HostAutomation::PostSetValueRequest(AAX_CParamID inParameterID,
                                               double inNormalizedValue) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (const AAX_Result r =
          Record(AutomationEvent::Kind::SetValue, inParameterID, inNormalizedValue))
    return r;
  // A later request for the same parameter replaces the one still waiting.
  for (auto& [id, value] : mPending) {
    if (id == inParameterID) {
      value = inNormalizedValue;
      return AAX_SUCCESS;
    }
  }
  mPending.emplace_back(inParameterID, inNormalizedValue);
  return AAX_SUCCESS;
}

AAX_Result HostAutomation::PostReleaseRequest(AAX_CParamID inParameterID) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (const AAX_Result r = Record(AutomationEvent::Kind::Release, inParameterID)) return r;
  mTouched.erase(inParameterID);
  return AAX_SUCCESS;
}

AAX_Result HostAutomation::PostCurrentValue(AAX_CParamID inParameterID, double inNormalizedValue) {
  std::lock_guard<std::mutex> lock(mMutex);
  // Only logged; the touch and pending state are unchanged.
  return Record(AutomationEvent::Kind::CurrentValue, inParameterID, inNormalizedValue);
}

AAX_Result HostAutomation::GetTouchState(AAX_CParamID inParameterID, AAX_CBoolean* outTouched) {
  // Arguments are checked before locking, and the query is not logged.
  if (!inParameterID) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!outTouched) return AAX_ERROR_NULL_OBJECT;
  std::lock_guard<std::mutex> lock(mMutex);
  *outTouched = mTouched.count(inParameterID) ? 1 : 0;
  return AAX_SUCCESS;
}

void HostAutomation::SetConnectedByDefault(bool connected) {
  std::lock_guard<std::mutex> lock(mMutex);
  mConnectedByDefault = connected;
}

void HostAutomation::SetConnected(const std::string& parameterID, bool connected) {
  std::lock_guard<std::mutex> lock(mMutex);
  // May be set before the parameter registers; it takes effect once the parameter is registered.
  mConnection[parameterID] = connected;
}

std::vector<AutomationEvent> HostAutomation::Events() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return {mEvents.begin(), mEvents.end()};
}

void HostAutomation::ClearEvents() {
  std::lock_guard<std::mutex> lock(mMutex);
  mEvents.clear();
}

std::vector<std::pair<std::string, double>> HostAutomation::TakePendingRequests() {
  std::lock_guard<std::mutex> lock(mMutex);
  std::vector<std::pair<std::string, double>> pending;
  // The swap hands over the queue and leaves mPending empty in a single step under the lock.
  pending.swap(mPending);
  return pending;
}

} // namespace murvhost
