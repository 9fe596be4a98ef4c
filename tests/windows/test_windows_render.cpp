// The same files and settings rendered through the Windows DLL under Wine and
// through the Linux flavours. The two sides run the same code but not the same
// C runtime: exp and tanh come from MinGW's runtime on Windows and from glibc
// on Linux, and differ in the last bits of some results. So the outputs are
// compared within a tolerance of a few float roundings, far below what a fault
// in the signal path gives (measured: a smoother step skipped once per block
// differs by about 4e-3, swapped channels by 0.7 and more), and the figures are
// printed.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "WineSupport.h"

using namespace murvwin;
namespace fs = std::filesystem;

namespace {

// Largest difference allowed between a sample from Windows and the same
// sample from Linux, in full-scale units. Measured: see the README's Windows
// section; a real fault exceeds it by orders of magnitude.
constexpr double kTolerance = MURV_WINDOWS_RENDER_TOLERANCE;

struct Audio {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples; // interleaved
};

Audio ReadAudio(const fs::path& file) {
  SF_INFO info{};
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
  Audio audio;
  if (!in) return audio;
  audio.channels = info.channels;
  audio.rate = info.samplerate;
  audio.samples.resize(static_cast<size_t>(info.frames * info.channels));
  sf_readf_float(in, audio.samples.data(), info.frames);
  sf_close(in);
  return audio;
}

// Seconds of a test signal: a rising sweep (left, or the one channel), a
// falling one (right), a chord and a little noise from a fixed seed, peaking
// near -3 dBFS, so that every part of the filter is reached.
void WriteSignal(const fs::path& file, int channels, int rate, double seconds) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  const auto frames = static_cast<size_t>(seconds * rate);
  std::vector<float> samples(frames * static_cast<size_t>(channels));
  uint32_t noise = 0x12345678u;
  const double pi = 3.141592653589793;
  double phase[2] = {0.0, 0.0};
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double along = t / seconds;
    const double chord = 0.15 * (std::sin(2 * pi * 110 * t) + std::sin(2 * pi * 277.18 * t));
    for (int c = 0; c < channels; ++c) {
      const double hz = c == 0 ? 30.0 * std::pow(600.0, along) : 18000.0 * std::pow(600.0, -along);
      phase[c] += 2 * pi * hz / rate;
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      const double white = (static_cast<double>(noise) / 4294967296.0 - 0.5) * 0.05;
      samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          static_cast<float>(0.4 * std::sin(phase[c]) + chord + white);
    }
  }
  sf_writef_float(out, samples.data(), static_cast<sf_count_t>(frames));
  sf_close(out);
}

struct RenderCase {
  const char* name;
  int channels;
  int rate;
  std::vector<std::string> options;
};

class WindowsRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(WindowsRender, TheDllSoundsLikeTheLinuxFlavours) {
  const RenderCase& c = GetParam();
  const fs::path folder = FreshFolder(std::string("render-") + c.name);
  const fs::path input = folder / "in.wav";
  WriteSignal(input, c.channels, c.rate, 2.0);

  auto render = [&](bool windows, const std::string& plugin, const char* name) {
    const fs::path out = folder / name;
    std::vector<std::string> args = {"render", input.string(), out.string(), "--plugin", plugin};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramResult run = windows ? RunWindowsHost(args) : RunLinuxHost(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return ReadAudio(out);
  };
  const Audio windows = render(true, WindowsDll(), "windows.wav");
  const Audio win = render(false, WinDeliverable(), "win.wav");
  const Audio mac = render(false, MacDeliverable(), "mac.wav");

  // The Linux flavours are one build of the same code: equal to the bit.
  EXPECT_EQ(win.samples, mac.samples);

  ASSERT_EQ(windows.channels, c.channels);
  ASSERT_EQ(windows.rate, c.rate);
  ASSERT_EQ(windows.samples.size(), win.samples.size());
  ASSERT_FALSE(windows.samples.empty());
  size_t differing = 0;
  double largest = 0.0, peak = 0.0;
  for (size_t i = 0; i < windows.samples.size(); ++i) {
    const double difference = std::abs(double{windows.samples[i]} - double{win.samples[i]});
    if (difference != 0.0) ++differing;
    largest = std::max(largest, difference);
    peak = std::max(peak, std::abs(double{win.samples[i]}));
  }
  std::cout << "[ figures  ] " << c.name << ": " << differing << " of " << windows.samples.size()
            << " samples differ, largest difference " << largest << " (peak " << peak << ")\n";
  RecordProperty("differing_samples", std::to_string(differing));
  RecordProperty("largest_difference", std::to_string(largest));
  EXPECT_GT(peak, 0.1); // the effect produced sound, not silence
  EXPECT_LE(largest, kTolerance);
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsRender,
    ::testing::Values(
        RenderCase{
            "stereo48k", 2, 48000, {"--set", "Amount=7", "--set", "Area=70", "--set", "Volume=-3"}},
        RenderCase{"stereo44k_full_drive_small_blocks",
                   2,
                   44100,
                   {"--set", "Amount=10", "--set", "Area=100", "--set", "Mix=60", "--block", "37"}},
        RenderCase{
            "mono96k", 1, 96000, {"--set", "Amount=3", "--set", "Area=20", "--set", "Volume=6"}},
        RenderCase{"stereo_switched_off", 2, 48000, {"--set", "Amount=5", "--set", "Bypass=0"}}),
    [](const ::testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.name); });

} // namespace
