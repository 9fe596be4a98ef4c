// murv-host: a stand-in AAX host on the command line. It loads a deliverable,
// registers it and drives it; see Commands.h for how the subcommands join.

#include <exception>
#include <iostream>
#include <string>

#include "host/Commands.h"
#include "host/HostError.h"
#include "host/SystemFiles.h"

namespace murvhost::cli {

std::string DefaultPluginPath() {
  return MURV_DEFAULT_PLUGIN;
}

CLI::Option* AddPluginOption(CLI::App& command, std::string& path) {
  path = DefaultPluginPath();
  return command
      .add_option("--plugin", path,
                  "The deliverable to load: a bundle folder (mac) or a module file "
                  "(win) named *.aaxplugin")
      ->capture_default_str();
}

} // namespace murvhost::cli

namespace {

// An error message as the one line it must be: the reasons that libraries and
// the system supply may end in a line break ("\r\n" on Windows) or hold one.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

} // namespace

int main(int argc, char** argv) {
  murvhost::UseBinaryStandardStreams();
  CLI::App app{"murv-host: loads a MURV deliverable the way an AAX host does and drives it"};
  app.require_subcommand(1);
  // Options start with '-' on every system: a path such as /tmp/in.wav is an
  // argument, also on Windows.
  app.allow_windows_style_options(false);
  murvhost::cli::AddDescribeCommand(app);
  murvhost::cli::AddRenderCommand(app);
  murvhost::cli::AddStateCommand(app);
  murvhost::cli::AddEditorCommand(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help and version requests print their text; a bad command line gets one
    // line, like every other error.
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error);
    std::cerr << "murv-host: " << OneLine(error.what()) << "\n";
    return error.get_exit_code();
  } catch (const murvhost::HostError& error) {
    std::cerr << "murv-host: " << OneLine(error.what()) << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "murv-host: unexpected failure: " << OneLine(error.what()) << "\n";
    return 1;
  }
  return 0;
}
