// murv-host: a stand-in AAX host on the command line. It loads a deliverable,
// registers it and drives it; see Commands.h for how the subcommands join.

#include <exception>
#include <iostream>

#include "host/Commands.h"
#include "host/HostError.h"

namespace murvhost::cli {

std::string DefaultPluginPath() {
  return MURV_DELIVERABLE_MAC;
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

int main(int argc, char** argv) {
  CLI::App app{"murv-host: loads a MURV deliverable the way an AAX host does and drives it"};
  app.require_subcommand(1);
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
    std::cerr << "murv-host: " << error.what() << "\n";
    return error.get_exit_code();
  } catch (const murvhost::HostError& error) {
    std::cerr << "murv-host: " << error.what() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "murv-host: unexpected failure: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
