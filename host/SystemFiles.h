#pragma once

#include <string>

// File operations whose system calls differ between the systems the host runs
// on (host/platform/<system>/).

namespace murvhost {

// Creates a new file from `path`, whose name ends in "XXXXXX": the X's are
// replaced until the name is one that no file has, and the file is created
// exclusively, for reading and writing in binary, with the permissions new
// files usually get. Answers its descriptor, or -1 with errno set.
int CreateExclusiveFile(std::string& path);

// Standard output and error pass the bytes written unchanged (Windows would
// write "\r\n" for "\n" by default), so murv-host prints the same bytes on
// every system.
void UseBinaryStandardStreams();

} // namespace murvhost
