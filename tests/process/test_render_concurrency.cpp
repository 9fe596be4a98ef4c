// Host changes on one thread while another renders: the control values and
// parameter values are handed over without locks and without data races
// (this program also runs under ThreadSanitizer).

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dsp/exmurv_test_support.h"
#include "tests/plugin/murv_test_util.h"
#include "tests/process/process_harness.h"

namespace {

using murv::test::EffectHarness;

TEST(RenderConcurrency, HostChangesWhileRendering) {
  EffectHarness harness;
  constexpr int kFrames = 64;
  constexpr int kBlocks = 3000;
  std::vector<std::vector<float>> in(2, std::vector<float>(kFrames));
  std::vector<std::vector<float>> out(2, std::vector<float>(kFrames));
  murv::test::Noise noise(17);
  for (auto& channel : in)
    for (float& sample : channel)
      sample = static_cast<float>(noise.Next() * 0.5);

  std::atomic<bool> done{false};
  std::atomic<int> updates{0};
  std::thread host([&] {
    const char* ids[] = {"1", "2", "3", "4", "5", ""};
    murv::test::Noise values(18);
    while (!done.load()) {
      for (const char* id : ids)
        harness.Update(id, 0.5 + 0.5 * values.Next());
      updates.fetch_add(1);
    }
  });

  bool finite = true;
  for (int b = 0; b < kBlocks; ++b) {
    harness.Render(in, out, 0, kFrames);
    for (const auto& channel : out)
      for (float sample : channel)
        finite = finite && std::isfinite(sample);
  }
  done.store(true);
  host.join();

  EXPECT_TRUE(finite);
  EXPECT_GT(updates.load(), 0);
}

} // namespace
