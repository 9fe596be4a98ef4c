// murv-host describe, run as a separate program on both built deliverables.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "E2ESupport.h"
#include "host/BundleInfo.h"

using nlohmann::json;

namespace {

// The bundle identifier the mac bundle bears, read from its Info.plist.
std::string BundleIdentifier() {
  // Reads the plist directly, so the effect identifier from describe is checked against a source
  // independent of the host's report.
  const std::string plist =
      murve2e::ReadFile(std::filesystem::path(murve2e::MacDeliverable()) / "Contents/Info.plist");
  // A missing key gives an empty string, which callers assert against before comparing anything.
  return murvhost::PlistStringValue(plist, "CFBundleIdentifier").value_or("");
}

// Runs the host, expects exit code 0 and a silent stderr, then parses stdout; output that is not
// JSON makes json::parse throw, which fails the test.
json DescribeJson(const std::vector<std::string>& args) {
  const murve2e::ProgramResult run = murve2e::RunHost(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return json::parse(run.out);
}

// Checks one component of the effect: the stem format is expected on both input and output, and
// the remaining codes and flags are the same for every component.
void ExpectComponent(const json& component, uint32_t stem, const std::string& nativeCode,
                     const std::string& audioSuiteCode) {
  EXPECT_EQ(component["inputStemFormat"], stem);
  EXPECT_EQ(component["outputStemFormat"], stem);
  EXPECT_EQ(component["nativeCode"], nativeCode);
  EXPECT_EQ(component["audioSuiteCode"], audioSuiteCode);
  EXPECT_EQ(component["manufacturerCode"], "Zntr");
  EXPECT_EQ(component["productCode"], "MUR1");
  EXPECT_EQ(component["latency"], 0);
  EXPECT_EQ(component["canBypass"], true);
  EXPECT_EQ(component["usesTransport"], true);
  EXPECT_EQ(component["renderCallback"], true);

  // Field kinds are sorted before comparison, so their order in the report does not matter, but a
  // missing, extra or repeated kind does.
  std::vector<std::string> kinds;
  for (const json& field : component["fields"]) {
    kinds.push_back(field["kind"]);
    // Only the MIDI node field has further keys checked.
    if (field["kind"] == "MIDI node") {
      EXPECT_EQ(field["nodeType"], "transport");
      EXPECT_EQ(field["name"], "Transport");
    }
  }
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::string>{"MIDI node", "audio in", "audio out", "buffer length",
                                             "clock", "private data"}));
  // Property ids get the same treatment: sorted, then compared as an exact set of nine.
  std::vector<int> properties;
  for (const json& property : component["properties"])
    properties.push_back(property["id"]);
  std::sort(properties.begin(), properties.end());
  // Codes, stems, latency, bypass and transport; no side chain, hybrid stem,
  // host-drawn editor or property 304.
  EXPECT_EQ(properties, (std::vector<int>{1, 2, 3, 5, 36, 37, 61, 63, 65}));
}

} // namespace

TEST(DescribeCommand, BothFlavoursDescribeTheSameEffect) {
  const std::string bundleID = BundleIdentifier();
  ASSERT_FALSE(bundleID.empty());
  // Both deliverables go through the same checks; the flavour label is the string the report must
  // give back.
  for (const auto& [flavour, path] :
       {std::pair{"mac", murve2e::MacDeliverable()}, std::pair{"win", murve2e::WinDeliverable()}}) {
    SCOPED_TRACE(flavour);
    const json report = DescribeJson({"describe", "--json", "--plugin", path});
    EXPECT_EQ(report["flavour"], flavour);
    // The report must echo the plugin path exactly as it was passed.
    EXPECT_EQ(report["plugin"], path);
    EXPECT_EQ(report["registered"], true);
    EXPECT_EQ(report["packageNames"], json::array({"MURV"}));
    EXPECT_EQ(report["manufacturerName"], "Zentrove");
    // The version is compared as the number 65536; the text form renders it as 1.0.0.
    EXPECT_EQ(report["packageVersion"], 0x00010000);
    EXPECT_EQ(report["traces"], json::array());
    EXPECT_EQ(report["assertions"], json::array());

    ASSERT_EQ(report["effects"].size(), 1u);
    const json& effect = report["effects"][0];
    // The effect identifier is the bundle's own identifier, on both flavours.
    EXPECT_EQ(effect["effectID"], bundleID);
    EXPECT_EQ(effect["names"], json::array({"MURV"}));
    EXPECT_EQ(effect["categories"], json::array({0x40}));
    EXPECT_EQ(effect["creatorIDs"], json::array({0, 1}));
    // Components are compared by position: mono first, stereo second.
    ASSERT_EQ(effect["components"].size(), 2u);
    {
      SCOPED_TRACE("mono");
      ExpectComponent(effect["components"][0], 0x00000001, "IEF1", "IEA1");
    }
    {
      SCOPED_TRACE("stereo");
      ExpectComponent(effect["components"][1], 0x00010002, "IEF2", "IEA2");
    }
  }
}

TEST(DescribeCommand, LoadsTheMacBundleByDefault) {
  // Without --plugin the host falls back to the mac bundle and reports that path.
  const json report = DescribeJson({"describe", "--json"});
  EXPECT_EQ(report["plugin"], murve2e::MacDeliverable());
  EXPECT_EQ(report["flavour"], "mac");
}

TEST(DescribeCommand, TextNamesTheEffectAndItsCodes) {
  // Text output, taken from the win module.
  const murve2e::ProgramResult run =
      murve2e::RunHost({"describe", "--plugin", murve2e::WinDeliverable()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The identifier read from the mac bundle must appear on the win module's effect line, and the
  // trailing newline requires the line to end right after it.
  EXPECT_NE(run.out.find("effect 1: " + BundleIdentifier() + "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("categories: 0x00000040 (harmonic)"), std::string::npos);
  // The stereo component's native code, with both its letters and its hex value.
  EXPECT_NE(run.out.find("PlugInID_Native (3): 'IEF2' (0x49454632)"), std::string::npos);
  EXPECT_NE(run.out.find("package version: 0x00010000 (1.0.0)"), std::string::npos);
  EXPECT_NE(run.out.find("assertions: none"), std::string::npos);
}

namespace {

// One way of pointing describe at something that is not a usable plug-in, with the phrase its
// single stderr line must contain.
struct BadPluginCase {
  const char* name;
  std::string path;
  const char* message; // part of the one line on stderr
};

} // namespace

TEST(DescribeCommand, ABadPluginGivesOneLineAndAFailure) {
  // The process id in the folder name keeps concurrent test runs apart.
  const std::filesystem::path folder =
      murve2e::FreshFolder("bad-plugins-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "Empty.aaxplugin");
  std::filesystem::create_directories(folder / "plainfolder");
  murve2e::WriteFile(folder / "Text.aaxplugin", "not a library\n");
  // A bundle whose module is not a library.
  murve2e::WriteFile(
      folder / "Hollow.aaxplugin/Contents/Info.plist",
      murve2e::ReadFile(std::filesystem::path(murve2e::MacDeliverable()) / "Contents/Info.plist"));
  // This bundle has a real Info.plist, but its executable is plain text.
  murve2e::WriteFile(folder / "Hollow.aaxplugin/Contents/MacOS/MURV", "text\n");
  // Bundles whose CFBundleExecutable cannot name a file: too long for the
  // file system, with a line break, or absurdly long.
  const std::string plist =
      murve2e::ReadFile(std::filesystem::path(murve2e::MacDeliverable()) / "Contents/Info.plist");
  // Replaces the text between the string tag that follows the CFBundleExecutable key and the next
  // closing tag; the 8 is the length of the opening string tag, so in a plist holding MURV, open
  // points at its M and those four letters are replaced by name.
  const auto withExecutable = [&plist](const std::string& name) {
    std::string text = plist;
    const std::string key = "<key>CFBundleExecutable</key>";
    const size_t open = text.find("<string>", text.find(key)) + 8;
    return text.replace(open, text.find("</string>", open) - open, name);
  };
  // 300 letters exceed the usual 255-byte limit on a single file name.
  murve2e::WriteFile(folder / "LongName.aaxplugin/Contents/Info.plist",
                     withExecutable(std::string(300, 'M')));
  murve2e::WriteFile(folder / "TwoLines.aaxplugin/Contents/Info.plist", withExecutable("MU\nRV"));
  murve2e::WriteFile(folder / "Huge.aaxplugin/Contents/Info.plist",
                     withExecutable(std::string(100000, 'M')));
  // Two links that lead to each other.
  std::filesystem::create_symlink(folder / "LoopB.aaxplugin", folder / "LoopA.aaxplugin");
  std::filesystem::create_symlink(folder / "LoopA.aaxplugin", folder / "LoopB.aaxplugin");

  const BadPluginCase cases[] = {
      {"a folder that is not a bundle", (folder / "Empty.aaxplugin").string(),
       "is not an AAX plug-in bundle"},
      {"a folder not named as a plug-in", (folder / "plainfolder").string(),
       "does not end in .aaxplugin"},
      {"a file that is not a library", (folder / "Text.aaxplugin").string(), "cannot load"},
      {"a bundle whose module is not a library", (folder / "Hollow.aaxplugin").string(),
       "cannot load"},
      {"a library without entry points", murve2e::NoEntryModule(), "lacks the entry point"},
      {"a missing path", (folder / "Missing.aaxplugin").string(), "no such file"},
      {"an executable name too long for a file", (folder / "LongName.aaxplugin").string(),
       "is not a file name"},
      {"an executable name with a line break", (folder / "TwoLines.aaxplugin").string(),
       "is not a file name"},
      {"an executable name of 100000 letters", (folder / "Huge.aaxplugin").string(),
       "is not a file name"},
      {"a loop of links", (folder / "LoopA.aaxplugin").string(), "a loop of symbolic links"},
  };
  // Every case runs twice, as text and as JSON, and must fail the same way both times.
  for (const BadPluginCase& c : cases) {
    for (const bool json : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (json ? " (json)" : ""));
      std::vector<std::string> args = {"describe", "--plugin", c.path};
      if (json) args.push_back("--json");
      const murve2e::ProgramResult run = murve2e::RunHost(args);
      EXPECT_NE(run.exitCode, 0);
      EXPECT_EQ(run.out, "");
      // Exactly one newline: a single line, with nothing printed before or after it.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      // rfind with position 0 only matches at the start, so this tests that stderr begins with the
      // prefix.
      EXPECT_EQ(run.err.rfind("murv-host: ", 0), 0u) << run.err;
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
      // A line to read, whatever the bundle holds.
      EXPECT_LT(run.err.size(), 400u + c.path.size()) << run.err;
    }
  }
  // remove_all deletes the loop links themselves without following them.
  std::filesystem::remove_all(folder);
}

TEST(DescribeCommand, AMistypedCommandGetsTheNearestOneSuggested) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Close misspellings, including one given as a state subcommand, get a suggestion; a word with
  // no close match gets the list of commands instead.
  const Case cases[] = {
      {{"rendr", "in.wav", "out.wav"}, "unknown command \"rendr\"; did you mean \"render\"?"},
      {{"descibe"}, "unknown command \"descibe\"; did you mean \"describe\"?"},
      {{"Editor", "x.png"}, "unknown command \"Editor\"; did you mean \"editor\"?"},
      {{"state", "comapre", "s.bin"},
       "unknown state command \"comapre\"; did you mean \"compare\"?"},
      {{"play", "in.wav"},
       "unknown command \"play\" (the commands are \"describe\", \"render\", \"state\", "
       "\"editor\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const murve2e::ProgramResult run = murve2e::RunHost(c.args);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    // The whole of stderr is compared, newline included.
    EXPECT_EQ(run.err, std::string("murv-host: ") + c.says + "\n");
  }
}

// Only the failure and the empty stdout are checked; the wording on stderr is not.
TEST(DescribeCommand, AnUnknownOptionIsRefused) {
  const murve2e::ProgramResult run = murve2e::RunHost({"describe", "--plugins", "x"});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
}
