#include "host/SystemFiles.h"

namespace murvhost {

void UseBinaryStandardStreams() {}

} // namespace murvhost
