/*
 * Makes the benchmarks' repeatable signals: Noise runs a 64-bit generator once per sample, and
 * NoiseFile writes such noise to a stereo file once per folder, caching the path.
 */
#include "bench/support/BenchSignals.h"

#include <map>
#include <sndfile.h>

namespace murvbench {

std::vector<double> Noise(size_t count, uint64_t seed, double scale) {
  std::vector<double> out(count);
  for (double& x : out) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits times 2^-52 lie in [0, 2), so x lies in [-scale, scale).
    x = scale * (static_cast<double>(seed >> 11) * 0x1p-52 - 1.0);
  }
  return out;
}

std::string NoiseFile(const std::filesystem::path& folder) {
  static std::map<std::filesystem::path, std::string> made;
  if (const auto it = made.find(folder); it != made.end()) return it->second;
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "in.wav").string();
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  // Two interleaved samples per frame, since sf_writef_float counts frames.
  const std::vector<double> noise = Noise(2 * kFileFrames, 20, 0.5);
  const std::vector<float> samples(noise.begin(), noise.end());
  sf_writef_float(out, samples.data(), kFileFrames);
  sf_close(out);
  made[folder] = file;
  return file;
}

} // namespace murvbench
