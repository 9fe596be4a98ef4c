// murv-host describe [--plugin PATH] [--json]: registers the deliverable and
// prints the effect description as the host received it.

#include <iostream>
#include <memory>
#include <string>

#include "host/Commands.h"
#include "host/DescriptionReport.h"
#include "host/HostError.h"
#include "host/PluginModule.h"

namespace murvhost::cli {

namespace {

// Filled in by CLI11 while parsing, then read by RunDescribe once the callback runs.
struct DescribeOptions {
  std::string plugin;
  bool json = false;
};

void RunDescribe(const DescribeOptions& options) {
  const std::shared_ptr<PluginModule> module = PluginModule::Load(options.plugin);
  // The whole description is built as one string before anything is written, so a failure while
  // building it leaves standard output empty.
  std::cout << (options.json ? DescriptionJson(*module) : DescriptionText(*module));
  std::cout.flush();
  // The flush brings a failed write into the stream state, which turns it into a HostError instead
  // of a silent success.
  if (!std::cout) throw HostError("cannot write the description to standard output");
}

} // namespace

void AddDescribeCommand(CLI::App& app) {
  // Held in a shared_ptr that the callback captures, so the options CLI11 writes to outlive this
  // function and are the same object RunDescribe reads.
  auto options = std::make_shared<DescribeOptions>();
  CLI::App* command =
      app.add_subcommand("describe", "Register the plug-in and print its effect description "
                                     "(names, category, components, codes, creation functions, "
                                     "traces and assertion reports)");
  AddPluginOption(*command, options->plugin);
  command->add_flag("--json", options->json, "Print one JSON object instead of text");
  command->callback([options] { RunDescribe(*options); });
}

} // namespace murvhost::cli
