// The effect's state as a host keeps it, across systems: the Windows DLL saves
// the same 40 bytes as the Linux flavours, and a state saved on either side
// restores on the other.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "WineSupport.h"

using namespace murvwin;
namespace fs = std::filesystem;

namespace {

// The data bytes of the chunk: five little-endian 64-bit floats in index order.
std::string StateBytes(const std::vector<double>& values) {
  // Each double's bit pattern, copied with memcpy, goes out low byte first: 1.0, whose bits are
  // 0x3FF0000000000000, gives 00 00 00 00 00 00 F0 3F. Five values make 40 bytes.
  std::string bytes;
  for (double value : values) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int b = 0; b < 8; ++b)
      bytes += static_cast<char>((bits >> (8 * b)) & 0xFF);
  }
  return bytes;
}

// These settings are applied both when saving and when comparing, so a state saved with them
// compares equal only when the same settings are given.
const std::vector<std::string> kSettings = {"--set", "Amount=7", "--set", "Area=70",
                                            "--set", "Mix=55",   "--set", "Volume=-3",
                                            "--set", "Bypass=0"};

class WindowsState : public ::testing::Test {
protected:
  void SetUp() override {
    // Named after the running test, so each test writes into a folder of its own.
    mFolder = FreshFolder(std::string("state-") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A short stereo file to render while saving or loading state.
    WriteSilence(mFolder / "in.wav");
  }
  void TearDown() override { fs::remove_all(mFolder); }

  static void WriteSilence(const fs::path& file);

  // Renders through `run` with `extra` and answers the saved state file's bytes.
  template <typename Run>
  std::string Saved(Run run, const std::string& plugin, std::vector<std::string> extra,
                    const char* name) {
    // `run` is called with the argument list and answers a ProgramResult, so RunWindowsHost and
    // RunLinuxHost both fit.
    const fs::path state = mFolder / name;
    std::vector<std::string> args = {"render", (mFolder / "in.wav").string(),
                                     (mFolder / "out.wav").string(), "--plugin", plugin};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"--save-state", state.string()});
    const ProgramResult result = run(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // A failed run is reported but not fatal, so the caller's comparison still runs.
    return ReadFile(state);
  }

  fs::path mFolder;
};

void WindowsState::WriteSilence(const fs::path& file) {
  // A canonical 16-bit stereo WAV of 64 silent frames at 48 kHz.
  const uint32_t frames = 64, rate = 48000, dataBytes = frames * 4;
  std::string wav = "RIFF";
  auto u32 = [&](uint32_t v) {
    for (int b = 0; b < 4; ++b)
      wav += static_cast<char>((v >> (8 * b)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    wav += static_cast<char>(v & 0xFF);
    wav += static_cast<char>(v >> 8);
  };
  // The 36 header bytes after the RIFF size field plus 256 data bytes make 292.
  u32(36 + dataBytes);
  wav += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(2);
  u32(rate);
  // The byte rate is 48000 × 4 = 192000 and the block align is 4, for two channels of 2-byte
  // samples.
  u32(rate * 4);
  u16(4);
  u16(16);
  wav += "data";
  u32(dataBytes);
  wav += std::string(dataBytes, '\0');
  WriteFile(file, wav);
}

TEST_F(WindowsState, TheDefaultStateIsTheFortyBytesOfTheDefaults) {
  const std::string windows = Saved(RunWindowsHost, WindowsDll(), {}, "windows.bin");
  // These are the default values in index order, and the DLL and the Linux win flavour must save
  // them identically.
  EXPECT_EQ(windows, StateBytes({0.0, 50.0, 100.0, 0.0, 1.0}));
  EXPECT_EQ(windows.size(), 40u);
  EXPECT_EQ(windows, Saved(RunLinuxHost, WinDeliverable(), {}, "linux.bin"));
}

TEST_F(WindowsState, AStateSavedByTheDllRestoresOnBothLinuxFlavours) {
  const std::string saved = Saved(RunWindowsHost, WindowsDll(), kSettings, "windows.bin");
  ASSERT_EQ(saved.size(), 40u);
  EXPECT_EQ(saved, Saved(RunLinuxHost, WinDeliverable(), kSettings, "linux.bin"));
  const std::string file = (mFolder / "windows.bin").string();
  // The same Windows-saved file is loaded by both Linux flavours.
  for (const std::string& plugin : {WinDeliverable(), MacDeliverable()}) {
    SCOPED_TRACE(plugin);
    // Loaded, then saved again unchanged.
    EXPECT_EQ(Saved(RunLinuxHost, plugin, {"--load-state", file}, "again.bin"), saved);
    std::vector<std::string> compare = {"state", "compare", file, "--plugin", plugin};
    // Without the settings the plug-in holds its defaults, which the file does not match; adding
    // kSettings makes them equal.
    EXPECT_EQ(RunLinuxHost(compare).out, "different\n");
    compare.insert(compare.end(), kSettings.begin(), kSettings.end());
    EXPECT_EQ(RunLinuxHost(compare).out, "equal\n");
  }
}

TEST_F(WindowsState, AStateSavedOnLinuxRestoresInTheDll) {
  const std::string saved = Saved(RunLinuxHost, MacDeliverable(), kSettings, "linux.bin");
  ASSERT_EQ(saved.size(), 40u);
  // This guards the round trip: if the settings left the defaults in place, loading would prove
  // nothing.
  ASSERT_NE(saved, StateBytes({0.0, 50.0, 100.0, 0.0, 1.0}));
  const std::string file = (mFolder / "linux.bin").string();
  // Loading in the DLL and saving again must give back the Linux bytes exactly.
  EXPECT_EQ(Saved(RunWindowsHost, WindowsDll(), {"--load-state", file}, "again.bin"), saved);
  std::vector<std::string> compare = {"state", "compare", file, "--plugin", WindowsDll()};
  EXPECT_EQ(RunWindowsHost(compare).out, "different\n");
  compare.insert(compare.end(), kSettings.begin(), kSettings.end());
  const ProgramResult equal = RunWindowsHost(compare);
  // The exit status is checked here so that a failed run is told apart from a wrong answer.
  EXPECT_EQ(equal.exitCode, 0) << equal.err;
  EXPECT_EQ(equal.out, "equal\n");
}

} // namespace
