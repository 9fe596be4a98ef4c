/*
 * Checks that WDL_Mutex is recursive. The thread that holds it can lock it again. Another thread
 * waits until every Enter has a matching Leave. Nested locks still keep other threads out, so a
 * plain counter updated under them stays exact.
 */
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "wdlmutex.h"

TEST(Mutex, HolderMayLockAgain) {
  WDL_Mutex mutex;
  std::atomic<bool> done{false};
  // On a second thread, so that a mutex that is not recursive makes the test
  // fail instead of hanging the program.
  std::thread holder([&] {
    WDL_MutexLock outer(&mutex);
    {
      WDL_MutexLock inner(&mutex);
      WDL_MutexLock innermost(&mutex);
    }
    done = true;
  });
  // The ten-second bound turns a deadlock into a failed assertion.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(done) << "the holder could not lock the mutex again";
  holder.join();
}

TEST(Mutex, OtherThreadWaitsUntilEveryLockIsReleased) {
  WDL_Mutex mutex;
  std::atomic<bool> entered{false};
  // Two Enters on this thread, so a single Leave must not let the other thread in.
  mutex.Enter();
  mutex.Enter();
  std::thread other([&] {
    WDL_MutexLock lock(&mutex);
    entered = true;
  });
  // The pause gives the other thread time to reach the lock and wait on it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  mutex.Leave();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // One of the two locks is still held.
  EXPECT_FALSE(entered) << "the holder still holds one lock";
  mutex.Leave();
  other.join();
  EXPECT_TRUE(entered);
}

TEST(Mutex, SerialisesNestedCriticalSections) {
  WDL_Mutex mutex;
  long counter = 0; // plain on purpose: only the mutex protects it
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        WDL_MutexLock outer(&mutex);
        // The read and the write sit on either side of a second lock. A thread getting in between
        // them would lose an increment, and 4 × 20000 = 80000 holds only if none does.
        const long seen = counter;
        WDL_MutexLock inner(&mutex);
        counter = seen + 1;
      }
    });
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(counter, static_cast<long>(kThreads) * kRounds);
}
