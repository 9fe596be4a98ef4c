#pragma once

// Counts heap and lock calls while armed. The program that links
// RealtimeProbe.cpp defines malloc and its kin, operator new and delete, and
// the pthread lock functions itself, and exports them, so that a module it
// loads with dlopen calls them too. They forward to the C library.
//
// Not for sanitizer builds: the sanitizers define the same functions.

namespace murve2e {

struct ProbeCounts {
  long allocations = 0; // malloc, calloc, realloc, aligned kinds, operator new
  long releases = 0;    // free, operator delete
  long locks = 0;       // mutex, read-write lock, spin lock, condition and semaphore waits
};

// Counts from now on (from zero).
void ArmProbe();
// Stops counting and answers what was counted since ArmProbe.
ProbeCounts DisarmProbe();

} // namespace murve2e
