#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Audio files for the tests that run murv-host render.

namespace murve2e {

using Channels = std::vector<std::vector<float>>;

struct AudioFile {
  int rate = 0;
  int format = 0; // libsndfile's SF_FORMAT_* bits
  Channels channels;
};

// Writes the file with libsndfile; a failure fails the test.
void WriteAudio(const std::filesystem::path& path, const AudioFile& audio);
// The file as float samples; nullopt when libsndfile cannot open it.
std::optional<AudioFile> ReadAudio(const std::filesystem::path& path);
// Noise at half scale from the golden data's generator.
Channels Noise(int channels, int frames, uint64_t seed);
// The names in the folder, sorted (hidden ones included).
std::vector<std::string> FilesIn(const std::filesystem::path& folder);

} // namespace murve2e
