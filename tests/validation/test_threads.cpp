// Threads around loaded deliverables, as hosts use them: parameters set on
// one thread while another renders, state saved and restored from a
// background thread while the audio thread renders (with and without the
// editor open), editor gestures while rendering, and instances made and
// released from several threads at once. This program also runs under
// ThreadSanitizer, so it stays small.

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "aax/HostWindow.h"
#include "tests/validation/AudioThread.h"
#include "tests/validation/ValidationSupport.h"

namespace murvvalid {
namespace {

class Threads : public testing::TestWithParam<Flavour> {};

constexpr AAX_CTypeID kChunkID = AAX_FourCC("MUR1");

TEST_P(Threads, ParametersSetWhileRendering) {
  auto instance = MakeInstance(GetParam(), 2);
  Random random("threads parameters");
  std::vector<double> values(500 * 5);
  for (double& value : values)
    value = random.Uniform(-0.1, 1.1);

  std::atomic<bool> go{false};
  std::thread setter([&] {
    while (!go.load())
      std::this_thread::yield();
    for (int round = 0; round < 500; ++round)
      for (int p = 0; p < 5; ++p)
        instance->Effect().UpdateParameterNormalizedValue(
            kParameterIDs[p], values[static_cast<size_t>(round * 5 + p)],
            AAX_eUpdateSource_Parameter);
  });
  go.store(true);
  AudioThread audio(*instance, 2, 500);
  audio.Stop();
  setter.join();
  EXPECT_EQ(audio.Rendered(), 500);
  EXPECT_TRUE(audio.Finite());
}

// Saves and restores `rounds` times from a background thread, some bytes of
// each chunk changed at random; answers how many calls failed.
int SaveAndRestoreFromABackgroundThread(murvhost::Instance& instance, int rounds) {
  std::atomic<int> failures{0};
  std::thread state([&] {
    Random random("threads state");
    for (int round = 0; round < rounds; ++round) {
      std::vector<char> chunk;
      if (instance.GetChunk(kChunkID, &chunk) != AAX_SUCCESS || chunk.size() != 40)
        failures.fetch_add(1);
      for (char& byte : chunk)
        byte = random.Chance(0.1) ? static_cast<char>(random.Byte()) : byte;
      if (instance.SetChunk(kChunkID, chunk) != AAX_SUCCESS) failures.fetch_add(1);
    }
  });
  state.join();
  return failures.load();
}

TEST_P(Threads, StateFromABackgroundThreadWhileRendering) {
  auto instance = MakeInstance(GetParam(), 2);
  AudioThread audio(*instance, 2);
  audio.WaitUntilRunning();
  EXPECT_EQ(SaveAndRestoreFromABackgroundThread(*instance, 40), 0);
  audio.Stop();
  EXPECT_GT(audio.Rendered(), 0);
  EXPECT_TRUE(audio.Finite());
}

// With the editor open and the audio thread rendering: state saved and
// restored from a background thread (a restore refreshes the editor), then
// the user turning knobs. The editor opens once: decoding its pictures is
// the slow part under ThreadSanitizer.
TEST_P(Threads, EditorOpenWhileRendering) {
  auto instance = MakeInstance(GetParam(), 2);
  murvhost::HostEditor& editor = instance->OpenEditor();
  ASSERT_NE(editor.Child(), nullptr);
  AudioThread audio(*instance, 2);
  audio.WaitUntilRunning();

  EXPECT_EQ(SaveAndRestoreFromABackgroundThread(*instance, 40), 0);

  Random random("threads gestures");
  hostwindow::HostChildView& view = *editor.Child();
  for (int i = 0; i < 30; ++i) {
    const float x = static_cast<float>(random.Uniform(0.0, view.PixelWidth()));
    const float y = static_cast<float>(random.Uniform(0.0, view.PixelHeight()));
    view.MouseDown(x, y, hostwindow::kModNone);
    for (int step = 1; step <= 4; ++step)
      view.MouseDrag(x, y - 10.0f * step, hostwindow::kModNone);
    view.MouseUp(x, y - 40.0f, hostwindow::kModNone);
    view.MouseWheel(x, y, static_cast<float>(random.Int(-3, 3)), hostwindow::kModNone);
    instance->Idle();
  }
  audio.Stop();
  instance->CloseEditor();
  EXPECT_GT(audio.Rendered(), 0);
  EXPECT_TRUE(audio.Finite());
}

TEST_P(Threads, InstancesMadeAndReleasedConcurrently) {
  const auto module = Module(GetParam()); // loaded once, before the threads
  constexpr int kThreads = 4;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      Random random("threads instances " + std::to_string(t));
      for (int i = 0; i < 6; ++i) {
        try {
          auto instance = MakeInstance(GetParam(), 1 + (i + t) % 2, 44100.0f);
          Audio mine(instance->InputChannels(), 256);
          mine.FillNoise(random);
          instance->UpdateParameter(kAmountID, random.Uniform(0.0, 1.0));
          RenderInBlocks(*instance, mine, 0, 256, 64);
          if (!OutputsFinite(mine, 256)) failures.fetch_add(1);
        } catch (const std::exception&) {
          failures.fetch_add(1);
        }
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Flavours, Threads, testing::Values(Flavour::Mac, Flavour::Win),
                         FlavourLabel);

} // namespace
} // namespace murvvalid
