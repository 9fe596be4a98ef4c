#pragma once

#include <string>

// Counts what a thread does that real-time code must not: heap calls, lock
// and wait calls, sleeps and file calls. The program that links
// RealtimeProbe.cpp (target murv_realtime_probe, with ENABLE_EXPORTS) defines
// malloc and its kin, operator new and delete, the pthread lock functions, the
// sleep functions and the C library's file functions itself, and exports them,
// so that a module it loads with dlopen calls them too. They forward to the C
// library and count only on a thread that armed the probe.
//
// Not for sanitizer builds: the sanitizers define the same functions.

namespace murvtest {

struct ProbeCounts {
  long allocations = 0; // malloc, calloc, realloc, aligned kinds, operator new
  long releases = 0;    // free, operator delete
  long locks = 0;       // mutex, read-write lock, spin lock, condition and semaphore waits
  long sleeps = 0;      // sleep, usleep, nanosleep, clock_nanosleep, sched_yield
  long fileCalls = 0;   // open, read, write, close, stat, fopen, fread, fwrite, ...

  long Total() const { return allocations + releases + locks + sleeps + fileCalls; }
  // The counts and the names of the first functions that were hit.
  std::string Describe() const;

  static constexpr int kMaxNames = 8;
  const char* names[kMaxNames] = {};
};

// Counts calls of the calling thread from now on (from zero).
void ArmProbe();
// Stops counting and answers what was counted since ArmProbe.
ProbeCounts DisarmProbe();

} // namespace murvtest
