/*
 * Puts instances through the processing checks, using Render to split a stretch of audio into
 * calls. Render hands each call to an optional RenderWatch and checks afterwards that the plug-in
 * left its input alone. RunCell uses one fixed block size. RunRandomSizes makes one call per size
 * from RandomBlockSizes and compares the randomly cut stream with the same stream in calls of 512.
 * All output comparisons are bit exact.
 */
#include "tests/validation/ProcessingMatrix.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

#include "AAX_Errors.h"

namespace murvvalid {

namespace {

// Frames per phase of a cell: under a second of audio at the lowest rates,
// a few hundredths at the highest, and at least three calls of the largest
// buffer.
int PhaseFrames(int block) {
  // Example: a block of 1 or 4096 gives 16384 frames, and a block of 8192 gives 24576.
  return std::max(16384, 3 * block);
}

// The plug-in received exactly the caller's samples and left them alone.
::testing::AssertionResult InputUntouched(const murvhost::Instance& instance, Audio& audio,
                                          int offset, int frames) {
  for (int c = 0; c < audio.Channels(); ++c) {
    const float* seen = instance.Renderer().PluginInput(c);
    // memcmp compares bits, so even a -0 written over +0 counts as a write.
    if (std::memcmp(seen, audio.In(c).data() + offset, sizeof(float) * frames) != 0)
      return ::testing::AssertionFailure()
             << "the plug-in wrote its input buffer " << c + 1 << " in a call of " << frames
             << " frames at frame " << offset;
  }
  return ::testing::AssertionSuccess();
}

// Renders `frames` frames from `offset` in calls of the given sizes, cycling
// through them, each call watched, the input checked after each.
void Render(murvhost::Instance& instance, Audio& audio, int offset, int frames,
            const std::vector<int>& sizes, RenderWatch* watch, const char* phase) {
  // Empty calls are made too; a list of nothing but empty calls makes one.
  const bool advances = std::any_of(sizes.begin(), sizes.end(), [](int size) { return size > 0; });
  size_t next = 0;
  int done = 0;
  do {
    // The last call is trimmed to what remains, so 100 frames with sizes {64} give calls of 64 and
    // 36.
    const int count = std::min(sizes[next++ % sizes.size()], frames - done);
    if (watch) watch->Begin();
    instance.Render(audio.InAt(offset + done), audio.OutAt(offset + done), count);
    if (watch) watch->End(phase, count);
    // A failed ASSERT returns only from this void helper, so callers wrap Render in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(InputUntouched(instance, audio, offset + done, count)) << phase;
    done += count;
  } while (advances && done < frames);
}

// Random settings for the five parameters, the effect on.
void RandomSettings(murvhost::Instance& instance, Random& random) {
  // Each of the four continuous parameters gets a uniform value in [0, 1), and every update must
  // report AAX_SUCCESS.
  for (const char* id : {kAmountID, kAreaID, kMixID, kVolumeID})
    ASSERT_EQ(instance.UpdateParameter(id, random.Uniform(0.0, 1.0)), AAX_SUCCESS);
  ASSERT_EQ(instance.UpdateParameter(kBypassID, 1.0), AAX_SUCCESS);
}

::testing::AssertionResult SilentOutputs(Audio& audio, int offset, int frames, long firstFrame) {
  for (int c = 0; c < audio.Channels(); ++c) {
    for (int i = 0; i < frames; ++i) {
      // The expected value depends on the frame's position since the instance was created, not its
      // place in the buffer. Example: with firstFrame 5, the first sample checked must be -1e-15.
      const float expected = SilentOutput(firstFrame + i);
      const float actual = audio.Out(c)[static_cast<size_t>(offset + i)];
      if (std::bit_cast<uint32_t>(actual) != std::bit_cast<uint32_t>(expected))
        return ::testing::AssertionFailure()
               << "silence: output " << c + 1 << " frame " << firstFrame + i << " is " << actual
               << ", expected " << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ZeroOutputs(Audio& audio, int frames) {
  for (int c = 0; c < audio.Channels(); ++c) {
    for (int i = 0; i < frames; ++i) {
      const float actual = audio.Out(c)[static_cast<size_t>(i)];
      // Comparing bits with 0 accepts only +0, so -0 fails here even though it compares equal as a
      // float.
      if (std::bit_cast<uint32_t>(actual) != 0)
        return ::testing::AssertionFailure() << "silence with Mix 0: output " << c + 1 << " frame "
                                             << i << " is " << actual << ", not +0";
    }
  }
  return ::testing::AssertionSuccess();
}

} // namespace

void RunCell(const Cell& cell, Random& random, RenderWatch* watch) {
  // Every phase renders the whole PhaseFrames stretch in calls of cell.block.
  const int frames = PhaseFrames(cell.block);
  const std::vector<int> sizes{cell.block};
  Audio audio(cell.channels, frames);

  {
    // In this scope, a single instance goes from noise with random settings straight into Bypass
    // 0.
    auto instance = MakeInstance(cell.flavour, cell.channels, cell.rate);
    ASSERT_NO_FATAL_FAILURE(RandomSettings(*instance, random));
    audio.FillNoise(random);
    ASSERT_NO_FATAL_FAILURE(Render(*instance, audio, 0, frames, sizes, watch, "noise"));
    ASSERT_TRUE(OutputsFinite(audio, frames)) << "noise";

    ASSERT_EQ(instance->UpdateParameter(kBypassID, 0.0), AAX_SUCCESS);
    // Fresh noise means outputs left over from the noise phase cannot pass the comparison with the
    // new input.
    audio.FillNoise(random);
    ASSERT_NO_FATAL_FAILURE(Render(*instance, audio, 0, frames, sizes, watch, "Bypass 0"));
    for (int c = 0; c < cell.channels; ++c)
      ASSERT_TRUE(SameBits(audio.In(c).data(), audio.Out(c).data(), frames))
          << "Bypass 0, channel " << c + 1;
  }

  {
    // A fresh instance starts its frame count at 0, as SilentOutputs(audio, 0, frames, 0)
    // requires.
    auto instance = MakeInstance(cell.flavour, cell.channels, cell.rate);
    audio.FillSilence();
    ASSERT_NO_FATAL_FAILURE(Render(*instance, audio, 0, frames, sizes, watch, "silence"));
    ASSERT_TRUE(SilentOutputs(audio, 0, frames, 0));

    // The Mix 0 phase continues on the same instance and overwrites the whole output buffer, which
    // ZeroOutputs then checks from frame 0.
    ASSERT_EQ(instance->UpdateParameter(kMixID, 0.0), AAX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Render(*instance, audio, 0, frames, sizes, watch, "silence, Mix 0"));
    ASSERT_TRUE(ZeroOutputs(audio, frames));
  }
}

std::vector<int> RandomBlockSizes(Random& random, int count) {
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) {
    const double pick = random.Uniform(0.0, 1.0);
    // The shares are about 10% empty calls, 40% of 1 to 64 frames, 30% of 65 to 1024 and 20% of
    // 1025 to 8192.
    if (pick < 0.1)
      sizes.push_back(0);
    else if (pick < 0.5)
      sizes.push_back(random.Int(1, 64));
    else if (pick < 0.8)
      sizes.push_back(random.Int(65, 1024));
    else
      sizes.push_back(random.Int(1025, 8192));
  }
  // Two zeros and one 8192 are inserted at random places, so every list holds them whatever the
  // draws; count 5 gives 8 sizes. Int's upper bound is inclusive, so an insert may land at end().
  for (int forced : {0, 0, 8192}) {
    const auto at = sizes.begin() + random.Int(0, static_cast<int>(sizes.size()));
    sizes.insert(at, forced);
  }
  return sizes;
}

void RunRandomSizes(const Cell& cell, const std::vector<int>& sizes, Random& random,
                    RenderWatch* watch) {
  const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
  // The buffer holds the whole session, and each call renders into its own stretch of it.
  Audio audio(cell.channels, total);

  // Noise: finite, input untouched.
  {
    auto instance = MakeInstance(cell.flavour, cell.channels, cell.rate);
    ASSERT_NO_FATAL_FAILURE(RandomSettings(*instance, random));
    audio.FillNoise(random);
    int done = 0;
    for (int size : sizes) {
      // Passing {size} as the list makes Render do exactly one call, including a call of 0 frames.
      ASSERT_NO_FATAL_FAILURE(Render(*instance, audio, done, size, {size}, watch, "random sizes"));
      done += size;
    }
    ASSERT_TRUE(OutputsFinite(audio, total)) << "random sizes";
  }

  // Silence: the offset alternates frame by frame across calls.
  {
    auto instance = MakeInstance(cell.flavour, cell.channels, cell.rate);
    audio.FillSilence();
    int done = 0;
    for (int size : sizes) {
      ASSERT_NO_FATAL_FAILURE(
          Render(*instance, audio, done, size, {size}, watch, "random sizes, silence"));
      // firstFrame is done because this instance has rendered exactly done frames since its
      // creation, and empty calls add none.
      ASSERT_TRUE(SilentOutputs(audio, done, size, done)) << "after a call of " << size;
      done += size;
    }
  }

  // The cut into calls changes nothing once the block size has grown to
  // 8192: the same stream in calls of 512 frames gives the same bits.
  {
    // Both instances get the same four settings, so the only difference between them is how the
    // stream is cut.
    const double settings[] = {random.Uniform(0.0, 1.0), random.Uniform(0.0, 1.0),
                               random.Uniform(0.0, 1.0), random.Uniform(0.0, 1.0)};
    auto cut = MakeInstance(cell.flavour, cell.channels, cell.rate);
    auto even = MakeInstance(cell.flavour, cell.channels, cell.rate);
    for (auto* instance : {cut.get(), even.get()}) {
      int i = 0;
      for (const char* id : {kAmountID, kAreaID, kMixID, kVolumeID})
        ASSERT_EQ(instance->UpdateParameter(id, settings[i++]), AAX_SUCCESS);
    }
    Audio grow(cell.channels, 8192);
    grow.FillNoise(random);
    audio.FillNoise(random);
    // The same 8192-frame warm-up on the same noise brings both instances to the same state before
    // the compared stream. These warm-up outputs are never compared.
    cut->Render(grow.InAt(0), grow.OutAt(0), 8192);
    even->Render(grow.InAt(0), grow.OutAt(0), 8192);

    Audio evenOut(cell.channels, total);
    // evenOut gets copies of the input, so both instances see identical samples. Its calls of 512
    // go unwatched.
    for (int c = 0; c < cell.channels; ++c)
      evenOut.In(c) = audio.In(c);
    ASSERT_NO_FATAL_FAILURE(Render(*even, evenOut, 0, total, {512}, nullptr, "calls of 512"));
    int done = 0;
    for (int size : sizes) {
      ASSERT_NO_FATAL_FAILURE(Render(*cut, audio, done, size, {size}, watch, "random cut"));
      done += size;
    }
    for (int c = 0; c < cell.channels; ++c)
      ASSERT_TRUE(SameBits(evenOut.Out(c).data(), audio.Out(c).data(), total))
          << "random cut against calls of 512, channel " << c + 1;
  }
}

} // namespace murvvalid
