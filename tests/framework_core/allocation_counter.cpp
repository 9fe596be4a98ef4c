#include "tests/framework_core/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Kept in a unit of its own, so that the compiler never sees a replaced
// operator delete inlined next to a library allocation.

namespace {
std::atomic<long> gAllocations{0};
}

long AllocationCount() {
  return gAllocations.load();
}

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
