#pragma once

#include <map>
#include <string>
#include <vector>

#include "AAX_VCollection.h"
#include "host/HostServices.h"
#include "host/RecordingCollection.h"

// The host's recording collection and services around the plug-in's describe
// code, set up the way a registration sets them up (AAXRegisterPlugin) but
// without its checking of the answer: a test calls the description itself and
// sees its result, or the exception it raises, directly.

namespace murvtest {

using PropertyMap = std::map<AAX_EProperty, AAX_CPropertyValue>;

class DescribeHost {
public:
  // Installs the services for the AAX library while the object lives.
  explicit DescribeHost(std::vector<murvhost::CallFailure> failures = {});
  ~DescribeHost();
  DescribeHost(const DescribeHost&) = delete;
  DescribeHost& operator=(const DescribeHost&) = delete;

  // What the describe code receives.
  AAX_ICollection* Collection() { return &mCollection; }

  const std::vector<std::string>& Calls() const { return mRecording.Calls(); }
  bool Called(const std::string& prefix) const { return CountCalls(prefix) > 0; }
  size_t CountCalls(const std::string& prefix) const;
  murvhost::PluginDescription Description() const { return mRecording.Description(); }
  // The first descriptor made, added or not, as it stands now; throws
  // std::out_of_range when none was made.
  murvhost::EffectRecord Effect() const { return mRecording.Descriptors().at(0); }

  std::vector<std::string> Traces() const;
  std::vector<murvhost::AssertionRecord> Assertions() const { return mServices.Assertions(); }
  // The line numbers of the assertion reports, in order.
  std::vector<int32_t> AssertionLines() const;

private:
  AAX_IACFHost* Install();

  murvhost::HostServices mServices;
  murvhost::RecordingCollection mRecording;
  AAX_VCollection mCollection;
};

// A property list as a map, for comparing whole sets of properties.
PropertyMap PropertiesOf(const murvhost::ComponentRecord& component);

} // namespace murvtest
