/*
 * Replaces the process's heap and lock entry points with counting wrappers that hand each call on
 * to the C library. Heap calls go straight to the __libc_* functions, and lock calls to the next
 * definition found by dlsym with RTLD_NEXT, looked up once per function. Each wrapper bumps a
 * shared atomic counter only while gArmed is set; ArmProbe zeroes the counters before arming and
 * DisarmProbe clears the flag before reading them, so a test brackets the code it checks between
 * the two calls.
 */
#include "RealtimeProbe.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>
#include <semaphore.h>

// The C library's own allocator entry points, which the definitions below
// forward to (dlsym could itself allocate).
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

// Default visibility keeps these symbols in the executable's dynamic symbol table even when the
// build hides symbols by default.
#define MURV_PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::atomic<bool> gArmed{false};
std::atomic<long> gAllocations{0};
std::atomic<long> gReleases{0};
std::atomic<long> gLocks{0};

void CountAllocation() {
  // The flag is read relaxed, but the counter takes a full atomic add, so wrappers running on
  // several threads lose no counts.
  if (gArmed.load(std::memory_order_relaxed)) gAllocations.fetch_add(1);
}
void CountRelease() {
  if (gArmed.load(std::memory_order_relaxed)) gReleases.fetch_add(1);
}
void CountLock() {
  if (gArmed.load(std::memory_order_relaxed)) gLocks.fetch_add(1);
}

// The next definition of a function after this program's: the C library's.
template <typename F> F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// decltype(&name) takes the wrapper's own signature, which matches the library's; the static
// pointer is looked up on the first call only, and each call counts one lock while armed.
#define MURV_FORWARD(name, ...)                                                                    \
  using Fn = decltype(&name);                                                                      \
  static Fn next = Next<Fn>(#name);                                                                \
  CountLock();                                                                                     \
  return next(__VA_ARGS__)

} // namespace

namespace murve2e {

void ArmProbe() {
  gAllocations = 0;
  gReleases = 0;
  gLocks = 0;
  // Arming last means no call is counted before the counters are back at zero.
  gArmed = true;
}

ProbeCounts DisarmProbe() {
  // Clearing the flag first stops new counting before the totals are read.
  gArmed = false;
  return {gAllocations.load(), gReleases.load(), gLocks.load()};
}

} // namespace murve2e

// ---- heap ----

MURV_PROBE_EXPORT void* malloc(size_t size) {
  CountAllocation();
  return __libc_malloc(size);
}
MURV_PROBE_EXPORT void* calloc(size_t count, size_t size) {
  CountAllocation();
  return __libc_calloc(count, size);
}
MURV_PROBE_EXPORT void* realloc(void* p, size_t size) {
  CountAllocation();
  return __libc_realloc(p, size);
}
MURV_PROBE_EXPORT void* memalign(size_t alignment, size_t size) {
  CountAllocation();
  return __libc_memalign(alignment, size);
}
MURV_PROBE_EXPORT void* aligned_alloc(size_t alignment, size_t size) {
  CountAllocation();
  return __libc_memalign(alignment, size);
}
MURV_PROBE_EXPORT int posix_memalign(void** out, size_t alignment, size_t size) {
  CountAllocation();
  void* p = __libc_memalign(alignment, size);
  // posix_memalign reports failure through its return value and leaves *out unset.
  if (!p) return 12; // ENOMEM
  *out = p;
  return 0;
}
MURV_PROBE_EXPORT void free(void* p) {
  // Freeing null is not counted as a release, as in the delete operators.
  if (p) CountRelease();
  __libc_free(p);
}

#define MURV_PROBE_CXX __attribute__((visibility("default")))

MURV_PROBE_CXX void* operator new(size_t size) {
  CountAllocation();
  // A zero-size request asks for one byte so that new returns a distinct non-null pointer; failure
  // throws bad_alloc.
  if (void* p = __libc_malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
MURV_PROBE_CXX void* operator new[](size_t size) {
  // Array forms forward to the single forms, so each call counts once.
  return operator new(size);
}
MURV_PROBE_CXX void* operator new(size_t size, const std::nothrow_t&) noexcept {
  CountAllocation();
  // The nothrow form returns null on failure instead of throwing.
  return __libc_malloc(size ? size : 1);
}
MURV_PROBE_CXX void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
MURV_PROBE_CXX void* operator new(size_t size, std::align_val_t alignment) {
  CountAllocation();
  if (void* p = __libc_memalign(static_cast<size_t>(alignment), size ? size : 1)) return p;
  throw std::bad_alloc();
}
MURV_PROBE_CXX void* operator new[](size_t size, std::align_val_t alignment) {
  return operator new(size, alignment);
}
// Every sized and aligned delete below routes here, so each release is counted in one place and
// freed through __libc_free.
MURV_PROBE_CXX void operator delete(void* p) noexcept {
  if (p) CountRelease();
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

// ---- locks ----

MURV_PROBE_EXPORT int pthread_mutex_lock(pthread_mutex_t* mutex) {
  MURV_FORWARD(pthread_mutex_lock, mutex);
}
MURV_PROBE_EXPORT int pthread_mutex_trylock(pthread_mutex_t* mutex) {
  MURV_FORWARD(pthread_mutex_trylock, mutex);
}
MURV_PROBE_EXPORT int pthread_mutex_timedlock(pthread_mutex_t* mutex, const timespec* until) {
  MURV_FORWARD(pthread_mutex_timedlock, mutex, until);
}
MURV_PROBE_EXPORT int pthread_rwlock_rdlock(pthread_rwlock_t* lock) {
  MURV_FORWARD(pthread_rwlock_rdlock, lock);
}
MURV_PROBE_EXPORT int pthread_rwlock_wrlock(pthread_rwlock_t* lock) {
  MURV_FORWARD(pthread_rwlock_wrlock, lock);
}
MURV_PROBE_EXPORT int pthread_rwlock_tryrdlock(pthread_rwlock_t* lock) {
  MURV_FORWARD(pthread_rwlock_tryrdlock, lock);
}
MURV_PROBE_EXPORT int pthread_rwlock_trywrlock(pthread_rwlock_t* lock) {
  MURV_FORWARD(pthread_rwlock_trywrlock, lock);
}
MURV_PROBE_EXPORT int pthread_spin_lock(pthread_spinlock_t* lock) {
  MURV_FORWARD(pthread_spin_lock, lock);
}
// Waiting on a condition variable or a semaphore counts as a lock, since it can block the caller.
MURV_PROBE_EXPORT int pthread_cond_wait(pthread_cond_t* cond, pthread_mutex_t* mutex) {
  MURV_FORWARD(pthread_cond_wait, cond, mutex);
}
MURV_PROBE_EXPORT int pthread_cond_timedwait(pthread_cond_t* cond, pthread_mutex_t* mutex,
                                             const timespec* until) {
  MURV_FORWARD(pthread_cond_timedwait, cond, mutex, until);
}
MURV_PROBE_EXPORT int sem_wait(sem_t* semaphore) {
  MURV_FORWARD(sem_wait, semaphore);
}
