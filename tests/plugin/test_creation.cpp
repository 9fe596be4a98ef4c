#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/plugin/murv_test_util.h"

// Constructions may not overlap. Every allocation made inside MakePlug is
// logged with the number of the construction that made it, and the allocator
// yields after each one to invite other threads in. If two constructions ran
// at once, their entries would interleave in the log.
namespace {

constexpr int kThreads = 8;
constexpr int kPerThread = 25;
constexpr int kLogCapacity = 1 << 20;

int gLog[kLogCapacity];
std::atomic<int> gLogSize{0};
thread_local int tConstruction = -1;

} // namespace

// The replacements pair malloc with free; GCC cannot see that through the
// inlined replacement and warns about a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (tConstruction >= 0) {
    const int slot = gLogSize.fetch_add(1, std::memory_order_relaxed);
    if (slot < kLogCapacity) gLog[slot] = tConstruction;
    std::this_thread::yield();
  }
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

TEST(MURVCreation, ConcurrentCreationsAreCompleteAndNeverOverlap) {
  std::vector<iplug::IPlugAAX*> made(kThreads * kPerThread, nullptr);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < kThreads)
        std::this_thread::yield();
      for (int k = 0; k < kPerThread; ++k) {
        const int construction = t * kPerThread + k;
        tConstruction = construction;
        made[construction] = iplug::MakePlug(iplug::InstanceInfo{});
        tConstruction = -1;
      }
    });
  for (auto& thread : threads)
    thread.join();

  const int logSize = gLogSize.load();
  ASSERT_LE(logSize, kLogCapacity);
  std::vector<bool> seen(made.size(), false);
  int runs = 0;
  for (int i = 0; i < logSize; ++i) {
    if (i > 0 && gLog[i] == gLog[i - 1]) continue;
    // A new run starts: its construction must not have had one before.
    EXPECT_FALSE(seen[gLog[i]]) << "construction " << gLog[i] << " was interleaved";
    seen[gLog[i]] = true;
    ++runs;
  }
  EXPECT_EQ(runs, kThreads * kPerThread) << "each construction allocates in one run";

  for (iplug::IPlugAAX* instance : made) {
    auto* plug = dynamic_cast<MURV*>(instance);
    ASSERT_NE(plug, nullptr);
    ASSERT_EQ(plug->NParams(), kNumParams);
    EXPECT_STREQ(plug->GetParam(kBypass)->GetName(), "Bypass");
    EXPECT_EQ(plug->GetParam(kMix)->Value(), 100.0);
    EXPECT_EQ(plug->mArea.load(), 0.5);
    EXPECT_EQ(plug->mProcessOn.load(), 1);
    delete plug;
  }
}
