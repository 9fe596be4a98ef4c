// The picture cache of one context and the font cache of the module, used
// from several threads at once.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "TestSupport.h"

using namespace murvtest;

namespace {

// Uses the two caches from several threads at once. In the first test, kThreads threads each build
// and destroy twenty contexts, and every context loads and measures one face through the
// module-wide font cache. The test then expects every round to succeed, the user count to return
// to its start and the cache to be empty. In the second test, four threads load one picture into a
// single context, and the test expects every result to be valid and only one cache entry.
constexpr int kThreads = 4;

TEST(CacheThreads, ContextsComingAndGoingShareTheFontCacheSafely) {
  const int usersBefore = IGraphics::NFontCacheUsers();
  std::vector<std::thread> threads;
  // Each thread counts in its own slot, so the counts need no locking.
  std::vector<int> loaded(kThreads, 0);
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &loaded] {
      TestDelegate delegate;
      for (int round = 0; round < 20; ++round) {
        FolderGraphics graphics(delegate, MURV_FONT_DIR);
        if (graphics.LoadFont("Roboto-Regular", "Roboto-Regular.ttf")) {
          IRECT box(0, 0, 100, 20);
          if (graphics.MeasureText(DEFAULT_TEXT, "0.0 dB", box) > 0.f) ++loaded[t];
        }
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(loaded[t], 20) << "thread " << t;
  EXPECT_EQ(IGraphics::NFontCacheUsers(), usersBefore);
  // The cache empties once the last context using it is gone, even with contexts coming and going
  // on other threads.
  EXPECT_EQ(IGraphics::NCachedFonts(), 0);
}

TEST(CacheThreads, OneContextsPicturesLoadedFromSeveralThreads) {
  TestDelegate delegate;
  FolderGraphics graphics(delegate, MURV_RESOURCES_DIR);
  std::vector<IBitmap> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back(
        [t, &graphics, &results] { results[t] = graphics.LoadBitmap("BUTTON.png", 2, false, 2); });
  for (std::thread& thread : threads)
    thread.join();
  for (const IBitmap& bitmap : results) {
    ASSERT_TRUE(bitmap.IsValid());
    EXPECT_EQ(bitmap.FH(), 46);
  }
  EXPECT_EQ(graphics.NCachedBitmaps(), 1);
}

} // namespace
