/*
 * Replaces the C library's allocation, lock, sleep and file functions with definitions that count
 * each call and then forward to the real implementation. Heap functions go straight to the __libc_
 * entry points. The other functions look up the next definition with dlsym(RTLD_NEXT) on their
 * first call and keep it in a function-local static. Counting happens only between ArmProbe and
 * DisarmProbe, and only on the thread that armed. ArmProbe zeroes the shared counters and name
 * slots and sets the thread-local flag, and DisarmProbe clears the flag and copies the counters
 * out.
 */
#include "RealtimeProbe.h"

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <new>
#include <pthread.h>
#include <sched.h>
#include <semaphore.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

// The C library's own allocator entry points, which the definitions below
// forward to (dlsym could itself allocate).
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

// Default visibility keeps these symbols in the dynamic symbol table even when the build hides
// symbols by default.
#define MURV_PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// These values index gCounts, and DisarmProbe reads them back into the five fields of ProbeCounts
// by the same names.
enum Kind { kAllocation, kRelease, kLock, kSleep, kFile };

// Only the thread that armed the probe counts; other threads (a host's idle
// thread, the test framework) go uncounted.
thread_local bool tArmed = false;
// Set while the probe looks up a C library function, whose own allocations
// are the probe's, not the code under test's.
thread_local int tLookingUp = 0;
// Every thread can reach these counters, but only armed threads write them. Relaxed order is
// enough because only the totals are read.
std::atomic<long> gCounts[5];
std::atomic<int> gNameCount{0};
// Distinct function names in the order they were first hit. Each entry holds the address of a
// string literal, and entries are compared by address.
std::atomic<const char*> gNames[murvtest::ProbeCounts::kMaxNames];

// Adds one to the kind's counter, then records the name unless a slot already holds that same
// pointer. In the shown code, every caller passes a literal, either a string or a stringized macro
// argument.
void Count(Kind kind, const char* name) {
  if (!tArmed || tLookingUp) return;
  gCounts[kind].fetch_add(1, std::memory_order_relaxed);
  for (int i = 0; i < gNameCount.load(std::memory_order_relaxed); ++i)
    if (gNames[i].load(std::memory_order_relaxed) == name) return;
  // fetch_add claims the next slot. A ninth distinct name draws slot 8, which is out of range, so
  // the count is set back to 8; that keeps later scans inside the array and stops the count from
  // growing.
  const int slot = gNameCount.fetch_add(1, std::memory_order_relaxed);
  if (slot < murvtest::ProbeCounts::kMaxNames)
    gNames[slot].store(name, std::memory_order_relaxed);
  else
    gNameCount.store(murvtest::ProbeCounts::kMaxNames, std::memory_order_relaxed);
}

// The next definition of a function after this program's: the C library's.
template <typename F> F Next(const char* name) {
  // The flag is a counter rather than a bool, so nested lookups stay suppressed until the
  // outermost one ends, and nothing dlsym does on this thread is counted.
  ++tLookingUp;
  const F next = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
  --tLookingUp;
  return next;
}

// Each expansion has its own function-local static, so each wrapped function does its dlsym lookup
// once, on its first call. The language makes that initialization thread-safe. The real call is
// made after the count, so a call that blocks has already been counted.
#define MURV_FORWARD(kind, name, ...)                                                              \
  using Fn = decltype(&name);                                                                      \
  static Fn next = Next<Fn>(#name);                                                                \
  Count(kind, #name);                                                                              \
  return next(__VA_ARGS__)

} // namespace

namespace murvtest {

// Example: two mallocs and one free give "2 allocations, 1 releases, 0 locks or waits, 0 sleeps, 0
// file calls (malloc, free)". Empty slots are skipped, and with no names the parenthesis is left
// off.
std::string ProbeCounts::Describe() const {
  std::string text = std::to_string(allocations) + " allocations, " + std::to_string(releases) +
                     " releases, " + std::to_string(locks) + " locks or waits, " +
                     std::to_string(sleeps) + " sleeps, " + std::to_string(fileCalls) +
                     " file calls";
  std::string called;
  for (const char* name : names)
    if (name) called += (called.empty() ? "" : ", ") + std::string(name);
  return called.empty() ? text : text + " (" + called + ")";
}

// The counters are reset before the flag is set, so the reset is never counted. The counters are
// global, so arming on a second thread resets the first thread's counts, and both threads then add
// to the same totals.
void ArmProbe() {
  for (auto& count : gCounts)
    count.store(0);
  for (auto& name : gNames)
    name.store(nullptr);
  gNameCount.store(0);
  tArmed = true;
}

ProbeCounts DisarmProbe() {
  // The flag is cleared first, so nothing done from here on is counted.
  tArmed = false;
  ProbeCounts counts;
  counts.allocations = gCounts[kAllocation].load();
  counts.releases = gCounts[kRelease].load();
  counts.locks = gCounts[kLock].load();
  counts.sleeps = gCounts[kSleep].load();
  counts.fileCalls = gCounts[kFile].load();
  // All kMaxNames slots are copied, and slots never claimed stay null.
  for (int i = 0; i < ProbeCounts::kMaxNames; ++i)
    counts.names[i] = gNames[i].load();
  return counts;
}

} // namespace murvtest

// ---- heap ----

MURV_PROBE_EXPORT void* malloc(size_t size) {
  // The count comes before the allocation, so a failed allocation is still counted.
  Count(kAllocation, "malloc");
  return __libc_malloc(size);
}
MURV_PROBE_EXPORT void* calloc(size_t count, size_t size) {
  Count(kAllocation, "calloc");
  return __libc_calloc(count, size);
}
MURV_PROBE_EXPORT void* realloc(void* p, size_t size) {
  Count(kAllocation, "realloc");
  return __libc_realloc(p, size);
}
MURV_PROBE_EXPORT void* memalign(size_t alignment, size_t size) {
  Count(kAllocation, "memalign");
  return __libc_memalign(alignment, size);
}
MURV_PROBE_EXPORT void* aligned_alloc(size_t alignment, size_t size) {
  // aligned_alloc is served by the same memalign entry point but is counted under its own name.
  Count(kAllocation, "aligned_alloc");
  return __libc_memalign(alignment, size);
}
MURV_PROBE_EXPORT int posix_memalign(void** out, size_t alignment, size_t size) {
  Count(kAllocation, "posix_memalign");
  // posix_memalign reports failure by its return value and does not touch *out on failure.
  void* p = __libc_memalign(alignment, size);
  if (!p) return 12; // ENOMEM
  *out = p;
  return 0;
}
MURV_PROBE_EXPORT void free(void* p) {
  // free(nullptr) does nothing, so it is not counted as a release.
  if (p) Count(kRelease, "free");
  __libc_free(p);
}

// The C++ operators are not extern "C", so they need only the visibility attribute.
#define MURV_PROBE_CXX __attribute__((visibility("default")))

MURV_PROBE_CXX void* operator new(size_t size) {
  Count(kAllocation, "operator new");
  // A zero-byte request is raised to one byte, so the result is never null on success. A failure
  // throws instead of returning null.
  if (void* p = __libc_malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
MURV_PROBE_CXX void* operator new[](size_t size) {
  // The array forms delegate to the single-object forms, so each allocation is counted exactly
  // once.
  return operator new(size);
}
MURV_PROBE_CXX void* operator new(size_t size, const std::nothrow_t&) noexcept {
  Count(kAllocation, "operator new");
  // The nothrow form returns null on failure instead of throwing.
  return __libc_malloc(size ? size : 1);
}
MURV_PROBE_CXX void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
MURV_PROBE_CXX void* operator new(size_t size, std::align_val_t alignment) {
  Count(kAllocation, "operator new");
  // align_val_t is converted to the byte alignment that memalign takes.
  if (void* p = __libc_memalign(static_cast<size_t>(alignment), size ? size : 1)) return p;
  throw std::bad_alloc();
}
MURV_PROBE_CXX void* operator new[](size_t size, std::align_val_t alignment) {
  return operator new(size, alignment);
}
MURV_PROBE_CXX void operator delete(void* p) noexcept {
  // Every delete overload below funnels here. Size and alignment are dropped because __libc_free
  // needs neither, and a null pointer is not counted.
  if (p) Count(kRelease, "operator delete");
  __libc_free(p);
}
MURV_PROBE_CXX void operator delete[](void* p) noexcept {
  operator delete(p);
}
MURV_PROBE_CXX void operator delete(void* p, size_t) noexcept {
  operator delete(p);
}
MURV_PROBE_CXX void operator delete[](void* p, size_t) noexcept {
  operator delete(p);
}
MURV_PROBE_CXX void operator delete(void* p, std::align_val_t) noexcept {
  operator delete(p);
}
MURV_PROBE_CXX void operator delete[](void* p, std::align_val_t) noexcept {
  operator delete(p);
}
MURV_PROBE_CXX void operator delete(void* p, size_t, std::align_val_t) noexcept {
  operator delete(p);
}
MURV_PROBE_CXX void operator delete[](void* p, size_t, std::align_val_t) noexcept {
  operator delete(p);
}

// ---- locks and waits ----

MURV_PROBE_EXPORT int pthread_mutex_lock(pthread_mutex_t* mutex) {
  // The trylock and timed forms count as locks as well, whether or not they acquire the lock.
  MURV_FORWARD(kLock, pthread_mutex_lock, mutex);
}
MURV_PROBE_EXPORT int pthread_mutex_trylock(pthread_mutex_t* mutex) {
  MURV_FORWARD(kLock, pthread_mutex_trylock, mutex);
}
MURV_PROBE_EXPORT int pthread_mutex_timedlock(pthread_mutex_t* mutex, const timespec* until) {
  MURV_FORWARD(kLock, pthread_mutex_timedlock, mutex, until);
}
MURV_PROBE_EXPORT int pthread_rwlock_rdlock(pthread_rwlock_t* lock) {
  MURV_FORWARD(kLock, pthread_rwlock_rdlock, lock);
}
MURV_PROBE_EXPORT int pthread_rwlock_wrlock(pthread_rwlock_t* lock) {
  MURV_FORWARD(kLock, pthread_rwlock_wrlock, lock);
}
MURV_PROBE_EXPORT int pthread_rwlock_tryrdlock(pthread_rwlock_t* lock) {
  MURV_FORWARD(kLock, pthread_rwlock_tryrdlock, lock);
}
MURV_PROBE_EXPORT int pthread_rwlock_trywrlock(pthread_rwlock_t* lock) {
  MURV_FORWARD(kLock, pthread_rwlock_trywrlock, lock);
}
MURV_PROBE_EXPORT int pthread_spin_lock(pthread_spinlock_t* lock) {
  MURV_FORWARD(kLock, pthread_spin_lock, lock);
}
MURV_PROBE_EXPORT int pthread_cond_wait(pthread_cond_t* cond, pthread_mutex_t* mutex) {
  MURV_FORWARD(kLock, pthread_cond_wait, cond, mutex);
}
MURV_PROBE_EXPORT int pthread_cond_timedwait(pthread_cond_t* cond, pthread_mutex_t* mutex,
                                             const timespec* until) {
  MURV_FORWARD(kLock, pthread_cond_timedwait, cond, mutex, until);
}
MURV_PROBE_EXPORT int pthread_join(pthread_t thread, void** result) {
  // pthread_join counts as a wait because it blocks until the other thread ends.
  MURV_FORWARD(kLock, pthread_join, thread, result);
}
MURV_PROBE_EXPORT int sem_wait(sem_t* semaphore) {
  MURV_FORWARD(kLock, sem_wait, semaphore);
}
MURV_PROBE_EXPORT int sem_timedwait(sem_t* semaphore, const timespec* until) {
  MURV_FORWARD(kLock, sem_timedwait, semaphore, until);
}

// ---- sleeps ----

MURV_PROBE_EXPORT unsigned int sleep(unsigned int seconds) {
  MURV_FORWARD(kSleep, sleep, seconds);
}
MURV_PROBE_EXPORT int usleep(useconds_t microseconds) {
  MURV_FORWARD(kSleep, usleep, microseconds);
}
MURV_PROBE_EXPORT int nanosleep(const timespec* duration, timespec* remaining) {
  MURV_FORWARD(kSleep, nanosleep, duration, remaining);
}
MURV_PROBE_EXPORT int clock_nanosleep(clockid_t clock, int flags, const timespec* duration,
                                      timespec* remaining) {
  MURV_FORWARD(kSleep, clock_nanosleep, clock, flags, duration, remaining);
}
MURV_PROBE_EXPORT int sched_yield() {
  // sched_yield is counted with the sleeps because it gives up the processor.
  MURV_FORWARD(kSleep, sched_yield);
}

// ---- files ----

namespace {

// The mode argument of open and its kin, present only when a file may be made.
mode_t ModeArgument(int flags, va_list args) {
  // O_TMPFILE includes the O_DIRECTORY bit, so the whole mask is compared; testing for any of its
  // bits would also read a mode for a plain O_DIRECTORY open. The argument is read only when the
  // caller had to pass one.
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

} // namespace

// va_start must run in the function that has the "...", whose last named parameter is flags. The
// real function is then always given a mode, which is 0 when the caller passed none.
#define MURV_FORWARD_OPEN(name, ...)                                                               \
  va_list args;                                                                                    \
  va_start(args, flags);                                                                           \
  const mode_t mode = ModeArgument(flags, args);                                                   \
  va_end(args);                                                                                    \
  using Fn = decltype(&name);                                                                      \
  static const Fn next = Next<Fn>(#name);                                                          \
  Count(kFile, #name);                                                                             \
  return next(__VA_ARGS__, mode)

MURV_PROBE_EXPORT int open(const char* path, int flags, ...) {
  MURV_FORWARD_OPEN(open, path, flags);
}
MURV_PROBE_EXPORT int open64(const char* path, int flags, ...) {
  MURV_FORWARD_OPEN(open64, path, flags);
}
MURV_PROBE_EXPORT int openat(int folder, const char* path, int flags, ...) {
  MURV_FORWARD_OPEN(openat, folder, path, flags);
}
MURV_PROBE_EXPORT int openat64(int folder, const char* path, int flags, ...) {
  MURV_FORWARD_OPEN(openat64, folder, path, flags);
}
MURV_PROBE_EXPORT int creat(const char* path, mode_t mode) {
  // creat takes its mode as a fixed parameter, so it needs no variadic handling.
  MURV_FORWARD(kFile, creat, path, mode);
}
MURV_PROBE_EXPORT ssize_t read(int fd, void* buffer, size_t count) {
  MURV_FORWARD(kFile, read, fd, buffer, count);
}
MURV_PROBE_EXPORT ssize_t write(int fd, const void* buffer, size_t count) {
  MURV_FORWARD(kFile, write, fd, buffer, count);
}
MURV_PROBE_EXPORT ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  MURV_FORWARD(kFile, pread, fd, buffer, count, offset);
}
MURV_PROBE_EXPORT ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  MURV_FORWARD(kFile, pwrite, fd, buffer, count, offset);
}
MURV_PROBE_EXPORT ssize_t readv(int fd, const iovec* parts, int count) {
  MURV_FORWARD(kFile, readv, fd, parts, count);
}
MURV_PROBE_EXPORT ssize_t writev(int fd, const iovec* parts, int count) {
  MURV_FORWARD(kFile, writev, fd, parts, count);
}
MURV_PROBE_EXPORT int close(int fd) {
  MURV_FORWARD(kFile, close, fd);
}
MURV_PROBE_EXPORT off_t lseek(int fd, off_t offset, int whence) {
  MURV_FORWARD(kFile, lseek, fd, offset, whence);
}
MURV_PROBE_EXPORT int fsync(int fd) {
  MURV_FORWARD(kFile, fsync, fd);
}
MURV_PROBE_EXPORT int stat(const char* path, struct stat* out) {
  MURV_FORWARD(kFile, stat, path, out);
}
MURV_PROBE_EXPORT int fstat(int fd, struct stat* out) {
  MURV_FORWARD(kFile, fstat, fd, out);
}
MURV_PROBE_EXPORT int lstat(const char* path, struct stat* out) {
  MURV_FORWARD(kFile, lstat, path, out);
}
MURV_PROBE_EXPORT int access(const char* path, int mode) {
  MURV_FORWARD(kFile, access, path, mode);
}
MURV_PROBE_EXPORT FILE* fopen(const char* path, const char* mode) {
  MURV_FORWARD(kFile, fopen, path, mode);
}
MURV_PROBE_EXPORT FILE* fopen64(const char* path, const char* mode) {
  MURV_FORWARD(kFile, fopen64, path, mode);
}
MURV_PROBE_EXPORT FILE* freopen(const char* path, const char* mode, FILE* file) {
  MURV_FORWARD(kFile, freopen, path, mode, file);
}
MURV_PROBE_EXPORT FILE* fdopen(int fd, const char* mode) {
  MURV_FORWARD(kFile, fdopen, fd, mode);
}
MURV_PROBE_EXPORT size_t fread(void* buffer, size_t size, size_t count, FILE* file) {
  MURV_FORWARD(kFile, fread, buffer, size, count, file);
}
MURV_PROBE_EXPORT size_t fwrite(const void* buffer, size_t size, size_t count, FILE* file) {
  MURV_FORWARD(kFile, fwrite, buffer, size, count, file);
}
MURV_PROBE_EXPORT int fclose(FILE* file) {
  MURV_FORWARD(kFile, fclose, file);
}
MURV_PROBE_EXPORT int fflush(FILE* file) {
  MURV_FORWARD(kFile, fflush, file);
}
MURV_PROBE_EXPORT int fseek(FILE* file, long offset, int whence) {
  MURV_FORWARD(kFile, fseek, file, offset, whence);
}
MURV_PROBE_EXPORT char* fgets(char* line, int size, FILE* file) {
  MURV_FORWARD(kFile, fgets, line, size, file);
}
MURV_PROBE_EXPORT int fputs(const char* text, FILE* file) {
  MURV_FORWARD(kFile, fputs, text, file);
}
MURV_PROBE_EXPORT int fputc(int c, FILE* file) {
  MURV_FORWARD(kFile, fputc, c, file);
}
MURV_PROBE_EXPORT int puts(const char* text) {
  MURV_FORWARD(kFile, puts, text);
}
MURV_PROBE_EXPORT int vfprintf(FILE* file, const char* format, va_list args) {
  MURV_FORWARD(kFile, vfprintf, file, format, args);
}
// A variadic function cannot hand its "..." on to another variadic function, so fprintf and printf
// call the real vfprintf with their own va_list. That vfprintf is the C library's, so this
// wrapper's vfprintf does not count the call a second time.
MURV_PROBE_EXPORT int fprintf(FILE* file, const char* format, ...) {
  Count(kFile, "fprintf");
  static const auto next = Next<decltype(&vfprintf)>("vfprintf");
  va_list args;
  va_start(args, format);
  const int result = next(file, format, args);
  va_end(args);
  return result;
}
MURV_PROBE_EXPORT int printf(const char* format, ...) {
  Count(kFile, "printf");
  static const auto next = Next<decltype(&vfprintf)>("vfprintf");
  va_list args;
  va_start(args, format);
  // printf is fprintf to stdout, counted under the name printf.
  const int result = next(stdout, format, args);
  va_end(args);
  return result;
}
