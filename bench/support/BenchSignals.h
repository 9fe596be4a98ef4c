#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace murvbench {

constexpr int kRate = 48000;
constexpr int kFileSeconds = 60;
constexpr int64_t kFileFrames = static_cast<int64_t>(kRate) * kFileSeconds;

// Uniform noise in [-scale, scale) from a fixed generator, the same on every
// machine, so runs compare.
std::vector<double> Noise(size_t count, uint64_t seed, double scale);

// A 60-second stereo 48 kHz file of half-scale noise (32-bit float WAV) in
// `folder`, written on the first call for that folder; answers its path.
std::string NoiseFile(const std::filesystem::path& folder);

} // namespace murvbench
