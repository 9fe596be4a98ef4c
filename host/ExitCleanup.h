#pragma once

namespace murvhost {

// Makes the signals that end a program from outside (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGPIPE) first remove the temporary files of every SafeOutputFile
// still being written, then end the program as the signal would have. A
// signal that the program was started with ignored stays ignored. For
// programs; call once, early.
void RemoveTemporaryFilesOnSignals();

} // namespace murvhost
