#pragma once

// The standard streams, set up the same way on every system (host/posix/,
// host/windows/).

namespace murvhost {

// Standard output and error pass the bytes written unchanged (Windows would
// write "\r\n" for "\n" by default), so murv-host prints the same bytes on
// every system.
void UseBinaryStandardStreams();

} // namespace murvhost
