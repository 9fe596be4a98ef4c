// A host may restore state on its own thread while the audio thread renders.
// Run under ThreadSanitizer, this shows that the restore's stores and the
// block processing's reads are free of data races; in every build, that each
// block sees whole values (finite output, "Bypass" either on or off).
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/state/StateTestSupport.h"

using namespace statetest;

TEST(RestoreWhileRendering, BlocksSeeWholeValues) {
  HostedMURV hosted;
  hosted.Initialize();
  MURV& plug = *hosted.plug;
  // Two states far apart: loud and driven with the effect on, quiet and dry
  // with it off.
  const std::vector<char> states[2] = {LittleEndianBytes({10, 100, 100, 18, 1}),
                                       LittleEndianBytes({0, 0, 0, -18, 0})};

  std::atomic<bool> done{false};
  std::atomic<int> blocks{0};
  std::atomic<bool> finite{true};
  std::thread audio([&] {
    constexpr int kFrames = 64;
    std::vector<double> in[2], out[2];
    for (int c = 0; c < 2; ++c) {
      in[c].resize(kFrames);
      out[c].resize(kFrames);
      for (int n = 0; n < kFrames; ++n)
        in[c][static_cast<size_t>(n)] = 0.9 * std::sin(0.05 * (n + 7 * c));
    }
    double* inputs[2] = {in[0].data(), in[1].data()};
    double* outputs[2] = {out[0].data(), out[1].data()};
    while (!done.load() || blocks.load() < 50) {
      plug.ProcessBlock(inputs, outputs, kFrames);
      for (int c = 0; c < 2; ++c)
        for (double s : out[c])
          if (!std::isfinite(s)) finite.store(false);
      blocks.fetch_add(1);
    }
  });

  for (int i = 0; i < 400; ++i) {
    ASSERT_EQ(hosted.SetChunk(states[i % 2]), AAX_SUCCESS);
    const int32_t on = plug.mProcessOn.load();
    EXPECT_TRUE(on == 0 || on == 1);
    hosted.automation.TakePendingRequests();
  }
  done.store(true);
  audio.join();
  EXPECT_TRUE(finite.load());
  EXPECT_GE(blocks.load(), 50);
  EXPECT_EQ(ParamValues(plug), (Values{0, 0, 0, -18, 0}));
}
