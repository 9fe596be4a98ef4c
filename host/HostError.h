#pragma once

#include <stdexcept>
#include <string>

namespace murvhost {

// A failure of the host library, with one line of text for the user
// ("cannot load X: ..."). Thrown only inside the host; never into a plug-in.
class HostError : public std::runtime_error {
public:
  explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace murvhost
