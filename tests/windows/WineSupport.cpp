/*
 * Starts either host as a separate process through murvtest::RunProgram, with the caller's
 * arguments appended after the program path. The Windows host is run by env, which unsets the
 * display variables and sets the Wine prefix, disables Wine debug output and overrides two DLLs
 * before launching Wine.
 */
#include "WineSupport.h"

namespace murvwin {

ProgramResult RunWindowsHost(const std::vector<std::string>& args) {
  std::vector<std::string> command = {"env",
                                      "-u",
                                      "DISPLAY",
                                      "-u",
                                      "WAYLAND_DISPLAY",
                                      "WINEPREFIX=" MURV_WINE_PREFIX,
                                      "WINEDEBUG=-all",
                                      "WINEDLLOVERRIDES=mscoree,mshtml=",
                                      MURV_WINE,
                                      WindowsHost()};
  command.insert(command.end(), args.begin(), args.end());
  return murvtest::RunProgram(command);
}

ProgramResult RunLinuxHost(const std::vector<std::string>& args) {
  std::vector<std::string> command = {MURV_LINUX_HOST};
  command.insert(command.end(), args.begin(), args.end());
  return murvtest::RunProgram(command);
}

std::filesystem::path FreshFolder(const std::string& name) {
  // The "murv-windows-" prefix keeps these folders apart from those of other test programs.
  return murvtest::FreshFolder("murv-windows-" + name);
}

} // namespace murvwin
