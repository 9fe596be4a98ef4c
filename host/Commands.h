#pragma once

#include <string>

#include <CLI/CLI.hpp>

// The subcommands of murv-host. Each lives in a file of its own, <Name>Command.cpp,
// and adds itself to the program with one function:
//
//   void Add<Name>Command(CLI::App& app);
//
// which declares the subcommand, its options and a callback that runs it.
// A callback reports failure by throwing murvhost::HostError with one line of
// text for the user; main prints it on stderr and exits with 1. A command writes
// its output only once it has all of it, so a failure leaves nothing half-written.
// To add a command: write the file, declare its Add function below and call it
// in main.cpp.

namespace murvhost::cli {

// The deliverable a command loads when --plugin is not given: the mac bundle of
// this build (<build>/deliverables/mac/MURV.aaxplugin).
std::string DefaultPluginPath();
// Adds the common --plugin option to `command`, defaulting to DefaultPluginPath().
CLI::Option* AddPluginOption(CLI::App& command, std::string& path);

// A check for an option whose value may not be empty: --block "" gets
// "a number is needed" instead of counting as 0, --save-state "" gets
// "a file name is needed" instead of counting as not given.
CLI::Validator ValueGiven(const std::string& what);

// The effect's parameter names as the --set help texts list them.
inline constexpr const char* kParameterNames =
    "\"Amount\", \"Area\", \"Mix\", \"Volume\", \"Bypass\"";

// Prints one line of warning on stderr ("murv-host: warning: ...").
void PrintWarning(const std::string& text);

void AddDescribeCommand(CLI::App& app);
void AddRenderCommand(CLI::App& app);
void AddStateCommand(CLI::App& app);
void AddEditorCommand(CLI::App& app);

} // namespace murvhost::cli
