/*
 * Builds the host's recording collection with the given call failures and installs the host
 * services into the AAX library for as long as the object lives. Calls, traces and assertion
 * reports are then read back from the recording and the services. The constructor's order depends
 * on the header: mServices and mRecording are declared before mCollection, so both exist when
 * Install runs.
 */
#include "DescribeHost.h"

#include "AAX_CHostServices.h"

namespace murvtest {

DescribeHost::DescribeHost(std::vector<murvhost::CallFailure> failures)
    : mRecording(murvhost::RegistrationOptions{std::move(failures)}), mCollection(Install()) {}

DescribeHost::~DescribeHost() {
  // Unset on destruction so the library holds no pointer to services that are being destroyed.
  AAX_CHostServices::Set(nullptr);
}

AAX_IACFHost* DescribeHost::Install() {
  mServices.SetCollection(&mRecording);
  AAX_CHostServices::Set(&mServices);
  return &mServices;
}

size_t DescribeHost::CountCalls(const std::string& prefix) const {
  size_t count = 0;
  // rfind(prefix, 0) == 0 is a starts-with test: "AddName" matches "AddName(MURV)". An empty
  // prefix matches every call.
  for (const std::string& call : Calls())
    count += call.rfind(prefix, 0) == 0;
  return count;
}

std::vector<std::string> DescribeHost::Traces() const {
  std::vector<std::string> messages;
  for (const murvhost::TraceRecord& trace : mServices.Traces())
    messages.push_back(trace.message);
  return messages;
}

std::vector<int32_t> DescribeHost::AssertionLines() const {
  std::vector<int32_t> lines;
  for (const murvhost::AssertionRecord& report : mServices.Assertions())
    lines.push_back(report.line);
  return lines;
}

PropertyMap PropertiesOf(const murvhost::ComponentRecord& component) {
  PropertyMap map;
  for (const auto& [id, value] : component.properties)
    map[id] = value;
  return map;
}

} // namespace murvtest
