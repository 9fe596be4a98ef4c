// murv-host state compare FILE [--plugin PATH] [--set NAME=VALUE]...: makes an
// instance, applies the settings as host changes, and asks the instance whether
// the state file (a chunk's data bytes, as `render --save-state` writes it)
// equals its current state. Prints "equal" or "different"; both exit with 0.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/Commands.h"
#include "host/HostError.h"
#include "host/Instance.h"
#include "host/ParameterSettings.h"
#include "host/PluginModule.h"
#include "host/StateFile.h"

namespace murvhost::cli {

namespace {

struct CompareOptions {
  std::string file;
  std::string plugin;
  std::vector<std::string> settings;
};

void RunCompare(const CompareOptions& options) {
  // Settings are checked before the state file is read, so that a typo in
  // either gets its own message.
  std::vector<ParameterSetting> settings;
  for (const std::string& text : options.settings)
    settings.push_back(ParseParameterSetting(text));

  const std::shared_ptr<PluginModule> module = PluginModule::Load(options.plugin);
  const std::unique_ptr<Instance> instance = Instance::Create(module);
  ApplyParameterSettings(*instance, settings);
  const bool equal = CompareState(*instance, options.file, PrintWarning);
  std::cout << (equal ? "equal" : "different") << "\n";
  std::cout.flush();
  if (!std::cout) throw HostError("cannot write to standard output");
}

} // namespace

void AddStateCommand(CLI::App& app) {
  CLI::App* state = app.add_subcommand("state", "Work with stored state files");
  state->require_subcommand(1);

  auto options = std::make_shared<CompareOptions>();
  CLI::App* compare = state->add_subcommand(
      "compare", "Print \"equal\" when the state file matches a new instance's state (after "
                 "the --set changes), else \"different\"");
  compare->add_option("FILE", options->file, "State file: the data bytes of one chunk")->required();
  AddPluginOption(*compare, options->plugin);
  compare
      ->add_option("--set", options->settings,
                   "NAME=VALUE: set a parameter (" + std::string(kParameterNames) +
                       ") in its own units before comparing; may repeat")
      ->allow_extra_args(false); // one value each, so FILE may follow
  compare->callback([options] { RunCompare(*options); });
}

} // namespace murvhost::cli
