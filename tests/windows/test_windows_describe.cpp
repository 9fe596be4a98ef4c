// What the Windows DLL declares when murv-host.exe registers it under Wine:
// the same description as the Linux flavours give, apart from the paths.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "WineSupport.h"

using json = nlohmann::json;
using namespace murvwin;

namespace {

json Describe(const ProgramResult& run) {
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return json::parse(run.out);
}

// The text report without its first two lines, which name the files loaded.
std::string WithoutPaths(const std::string& text) {
  std::istringstream lines(text);
  std::string line, rest;
  while (std::getline(lines, line))
    if (line.rfind("plug-in: ", 0) != 0 && line.rfind("module: ", 0) != 0) rest += line + "\n";
  return rest;
}

TEST(WindowsDescribe, TheDllDescribesTheSameEffectAsTheLinuxFlavours) {
  json windows = Describe(RunWindowsHost({"describe", "--json", "--plugin", WindowsDll()}));
  EXPECT_EQ(windows["plugin"], WindowsDll());
  EXPECT_EQ(windows["flavour"], "win");
  EXPECT_EQ(windows["registered"], true);
  ASSERT_EQ(windows["effects"].size(), 1u);
  windows.erase("plugin");
  windows.erase("module");

  json win = Describe(RunLinuxHost({"describe", "--json", "--plugin", WinDeliverable()}));
  win.erase("plugin");
  win.erase("module");
  EXPECT_EQ(windows, win) << "Windows:\n" << windows.dump(1) << "\nLinux win:\n" << win.dump(1);

  json mac = Describe(RunLinuxHost({"describe", "--json", "--plugin", MacDeliverable()}));
  for (const char* key : {"plugin", "module", "flavour"}) {
    mac.erase(key);
    windows.erase(key);
  }
  EXPECT_EQ(windows, mac);
}

TEST(WindowsDescribe, TheTextReportMatchesTooAndIsByteForByteTheSame) {
  const ProgramResult windows = RunWindowsHost({"describe", "--plugin", WindowsDll()});
  const ProgramResult linux = RunLinuxHost({"describe", "--plugin", WinDeliverable()});
  ASSERT_EQ(windows.exitCode, 0) << windows.err;
  ASSERT_EQ(linux.exitCode, 0) << linux.err;
  // No "\r\n": the program writes its output as bytes on both systems.
  EXPECT_EQ(windows.out.find('\r'), std::string::npos);
  EXPECT_EQ(WithoutPaths(windows.out), WithoutPaths(linux.out));
  EXPECT_NE(windows.out.find("plug-in: " + WindowsDll() + " (win flavour)\n"), std::string::npos);
}

TEST(WindowsDescribe, TheDefaultPluginIsTheDll) {
  const json report = Describe(RunWindowsHost({"describe", "--json"}));
  EXPECT_EQ(report["plugin"], WindowsDll());
}

} // namespace
