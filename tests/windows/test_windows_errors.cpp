// Bad input to murv-host.exe under Wine gets the same one line on stderr and
// the same exit status as the Linux murv-host gives, and leaves no file behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "WineSupport.h"

using namespace murvwin;
namespace fs = std::filesystem;

namespace {

// `text` with every occurrence of `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Searching resumes just past the inserted text, so a `to` that contains `from` is not replaced
  // again: turning "a" into "aa" in "a" gives "aa", and the next search starts at index 2.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Every path under `folder`, files and folders alike, at any depth; comparing two such sets shows
// whether a run added or removed anything.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(entry.path().string());
  return names;
}

// A 16-bit WAV of `channels` channels and 16 silent frames.
std::string SilentWav(uint16_t channels) {
  // One frame holds a 2-byte sample per channel, so three channels give a block of 6 bytes and 96
  // data bytes.
  const uint32_t rate = 48000, frames = 16, blockAlign = 2u * channels;
  const uint32_t dataBytes = frames * blockAlign;
  std::string wav = "RIFF";
  // Writes `v` little-endian, low byte first, as RIFF stores its numbers.
  auto u32 = [&](uint32_t v) {
    for (int b = 0; b < 4; ++b)
      wav += static_cast<char>((v >> (8 * b)) & 0xFF);
  };
  auto u16 = [&](uint32_t v) {
    wav += static_cast<char>(v & 0xFF);
    wav += static_cast<char>((v >> 8) & 0xFF);
  };
  // The RIFF size counts what follows its own field: 36 header bytes plus the data, e.g. 36 + 64 =
  // 100 for stereo.
  u32(36 + dataBytes);
  wav += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  // Bytes per second, e.g. 48000 × 4 = 192000 for stereo.
  u32(rate * blockAlign);
  u16(blockAlign);
  u16(16);
  wav += "data";
  u32(dataBytes);
  return wav + std::string(dataBytes, '\0');
}

struct BadInput {
  const char* name;
  std::vector<std::string> args; // "@PLUGIN" stands for the deliverable of each side,
                                 // "@TRUNCATED" for its first half
  bool sameReason = true;        // false: the system words the reason its own way
  const char* bothSay = "";      // then words that both lines hold
};

// Runs every case on both hosts and compares the exit status, the single stderr line and the
// folder's contents.
TEST(WindowsErrors, BadInputGetsTheSameLineAndStatusAsOnLinux) {
  const fs::path folder = FreshFolder("errors");
  const std::string stereo = (folder / "stereo.wav").string();
  WriteFile(stereo, SilentWav(2));
  // The three-channel and non-audio files are inputs that render must refuse; stereo.wav is the
  // valid input that the other cases use.
  WriteFile(folder / "three.wav", SilentWav(3));
  WriteFile(folder / "text.wav", "not audio\n");
  WriteFile(folder / "Text.aaxplugin", "not a library\n");
  // Each side's deliverable cut to half its length, as an interrupted copy leaves it.
  const std::string truncatedWindows = (folder / "HalfW.aaxplugin").string();
  const std::string truncatedLinux = (folder / "HalfL.aaxplugin").string();
  // Each side is cut from its own deliverable, so both hosts load a file broken the same way.
  for (const auto& [from, to] :
       {std::pair{WindowsDll(), truncatedWindows}, std::pair{WinDeliverable(), truncatedLinux}}) {
    const std::string bytes = ReadFile(from);
    WriteFile(to, bytes.substr(0, bytes.size() / 2));
  }
  const std::string out = (folder / "out.wav").string();
  const std::string png = (folder / "out.png").string();
  // The trailing separator lets cases name files in the folder that do not exist.
  const std::string f = folder.string() + "/";

  const BadInput cases[] = {
      {"missing input", {"render", f + "missing.wav", out, "--plugin", "@PLUGIN"}, false},
      {"input that is not audio", {"render", f + "text.wav", out, "--plugin", "@PLUGIN"}},
      {"three channels", {"render", f + "three.wav", out, "--plugin", "@PLUGIN"}},
      {"unknown parameter", {"render", stereo, out, "--set", "Drive=3", "--plugin", "@PLUGIN"}},
      {"value not a number",
       {"render", stereo, out, "--set", "Amount=loud", "--plugin", "@PLUGIN"}},
      {"value out of range", {"render", stereo, out, "--set", "Volume=19", "--plugin", "@PLUGIN"}},
      {"block of no frames", {"render", stereo, out, "--block", "0", "--plugin", "@PLUGIN"}},
      {"output folder missing", {"render", stereo, f + "nowhere/out.wav", "--plugin", "@PLUGIN"}},
      {"output type unknown", {"render", stereo, f + "out.xyz", "--plugin", "@PLUGIN"}},
      {"state to load missing",
       {"render", stereo, out, "--load-state", f + "none.bin", "--plugin", "@PLUGIN"}},
      {"state file a folder", {"state", "compare", folder.string(), "--plugin", "@PLUGIN"}},
      {"state file missing", {"state", "compare", f + "none.bin", "--plugin", "@PLUGIN"}},
      {"editor scale", {"editor", png, "--scale", "3", "--plugin", "@PLUGIN"}},
      {"editor gesture", {"editor", png, "--drag", "Gain:5", "--plugin", "@PLUGIN"}},
      {"editor folder missing", {"editor", f + "nowhere/out.png", "--plugin", "@PLUGIN"}},
      {"plug-in missing", {"describe", "--plugin", f + "Missing.aaxplugin"}},
      {"plug-in misnamed", {"describe", "--plugin", stereo}},
      {"plug-in not a library", {"describe", "--plugin", f + "Text.aaxplugin"}, false},
      {"plug-in truncated", {"describe", "--plugin", "@TRUNCATED"}, false, ": truncated: "},
      {"unknown option", {"describe", "--plugins", "x"}},
      {"no command", {}},
  };
  // Taken after every fixture is written, so only what a run itself adds or removes counts.
  const std::set<std::string> before = FilesIn(folder);
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> windowsArgs = c.args, linuxArgs = c.args;
    std::replace(windowsArgs.begin(), windowsArgs.end(), std::string("@PLUGIN"), WindowsDll());
    std::replace(linuxArgs.begin(), linuxArgs.end(), std::string("@PLUGIN"), WinDeliverable());
    // Each host gets only its own side's half file in place of @TRUNCATED.
    std::replace(windowsArgs.begin(), windowsArgs.end(), std::string("@TRUNCATED"),
                 truncatedWindows);
    std::replace(linuxArgs.begin(), linuxArgs.end(), std::string("@TRUNCATED"), truncatedLinux);
    const ProgramResult windows = RunWindowsHost(windowsArgs);
    const ProgramResult linux = RunLinuxHost(linuxArgs);

    EXPECT_NE(linux.exitCode, 0);
    EXPECT_EQ(windows.exitCode, linux.exitCode);
    EXPECT_EQ(windows.out, "");
    // Exactly one newline on stderr, so the message is one line and nothing else is printed there.
    EXPECT_EQ(std::count(windows.err.begin(), windows.err.end(), '\n'), 1) << windows.err;
    // The plug-in paths differ between the sides, so both are turned into the same placeholders
    // before the lines are compared.
    const std::string windowsLine =
        Replaced(Replaced(windows.err, WindowsDll(), "PLUGIN"), truncatedWindows, "HALF");
    const std::string linuxLine =
        Replaced(Replaced(linux.err, WinDeliverable(), "PLUGIN"), truncatedLinux, "HALF");
    if (c.sameReason) {
      EXPECT_EQ(windowsLine, linuxLine);
    } else {
      // "murv-host: cannot load PATH: " and then each system's own reason.
      ASSERT_NE(linuxLine.find(": ", 11), std::string::npos) << linuxLine;
      const std::string common = linuxLine.substr(0, linuxLine.find(": ", 11) + 2);
      EXPECT_EQ(windowsLine.substr(0, common.size()), common) << windowsLine;
      // With bothSay left empty, find returns 0 and these checks pass for any line.
      EXPECT_NE(windowsLine.find(c.bothSay), std::string::npos) << windowsLine;
      EXPECT_NE(linuxLine.find(c.bothSay), std::string::npos) << linuxLine;
    }
    // Checked after each case, so a case that leaves a partial output file is named by its trace.
    EXPECT_EQ(FilesIn(folder), before);
  }
  fs::remove_all(folder);
}

} // namespace
