/*
 * Moves test audio between files and memory through libsndfile, keeping samples as one float
 * vector per channel and converting to and from the frame-interleaved layout that libsndfile reads
 * and writes. Noise draws inputs from the golden data's generator, and FilesIn lists a folder in a
 * repeatable order.
 */
#include "E2EAudio.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "tests/process/process_golden.h"

namespace fs = std::filesystem;

namespace murve2e {

void WriteAudio(const fs::path& path, const AudioFile& audio) {
  SF_INFO info{};
  info.samplerate = audio.rate;
  info.channels = static_cast<int>(audio.channels.size());
  info.format = audio.format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  // Every channel is taken to be as long as channel 0, so channels must not be empty.
  const size_t frames = audio.channels[0].size();
  std::vector<float> interleaved;
  // Frame-major interleaving: with two channels the buffer runs L0 R0 L1 R1 and so on.
  for (size_t n = 0; n < frames; ++n)
    for (const auto& channel : audio.channels)
      interleaved.push_back(channel[n]);
  EXPECT_EQ(sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(frames)),
            static_cast<sf_count_t>(frames));
  sf_close(file);
}

std::optional<AudioFile> ReadAudio(const fs::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return std::nullopt;
  std::vector<float> interleaved(static_cast<size_t>(info.frames * info.channels));
  sf_readf_float(file, interleaved.data(), info.frames);
  sf_close(file);
  AudioFile audio;
  audio.rate = info.samplerate;
  audio.format = info.format;
  audio.channels.assign(static_cast<size_t>(info.channels),
                        std::vector<float>(static_cast<size_t>(info.frames)));
  // Undoes the interleaving: with two channels, frame 3 of channel 1 sits at index 3 * 2 + 1 = 7.
  for (sf_count_t n = 0; n < info.frames; ++n)
    for (int c = 0; c < info.channels; ++c)
      audio.channels[c][n] = interleaved[n * info.channels + c];
  return audio;
}

Channels Noise(int channels, int frames, uint64_t seed) {
  murv::test::Noise noise(seed);
  Channels out(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
  // Channel is the inner loop, so successive draws go to the channels of one frame; with two
  // channels draws 0, 2, 4 land in channel 0, and the samples change with the channel count.
  for (int n = 0; n < frames; ++n)
    for (auto& channel : out)
      channel[n] = static_cast<float>(noise.Next() * 0.5);
  return out;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // directory_iterator gives no set order, so the names are sorted.
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace murve2e
