// murv-host: a stand-in AAX host on the command line. It loads a deliverable,
// registers it and drives it; see Commands.h for how the subcommands join.

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/Commands.h"
#include "host/ExitCleanup.h"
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

CLI::Validator ValueGiven(const std::string& what) {
  return CLI::Validator(
      [what](std::string& text) { return text.empty() ? what + " is needed" : std::string(); }, "");
}

void PrintWarning(const std::string& text) {
  std::cerr << "murv-host: warning: " << text << "\n";
}

namespace {

// How many single-letter edits turn one word into the other.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// When the words before the first option name a command that does not exist
// ("rendr", "state comapre"), the line that says so and suggests the nearest
// one; nullopt when the commands are right and the trouble lies elsewhere.
std::optional<std::string> UnknownCommand(CLI::App& app, int argc, char** argv) {
  CLI::App* level = &app;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.empty() || word[0] == '-') return std::nullopt;
    const std::vector<CLI::App*> commands = level->get_subcommands([](CLI::App*) { return true; });
    if (commands.empty()) return std::nullopt; // an argument of the command
    const auto same = std::find_if(commands.begin(), commands.end(),
                                   [&word](CLI::App* c) { return c->get_name() == word; });
    if (same != commands.end()) {
      level = *same;
      continue;
    }
    std::string names;
    std::string nearest;
    size_t nearestDistance = std::string::npos;
    for (CLI::App* command : commands) {
      names += (names.empty() ? "\"" : ", \"") + command->get_name() + "\"";
      const size_t distance = EditDistance(word, command->get_name());
      if (distance < nearestDistance) {
        nearestDistance = distance;
        nearest = command->get_name();
      }
    }
    const std::string what = level == &app ? "command" : level->get_name() + " command";
    std::string text = "unknown " + what + " \"" + word + "\"";
    // Close enough to be a slip of the keyboard, not another word.
    if (nearestDistance <= std::max<size_t>(2, nearest.size() / 3))
      return text + "; did you mean \"" + nearest + "\"?";
    return text + " (the commands are " + names + ")";
  }
  return std::nullopt;
}

} // namespace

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
  // Files being written are removed when a signal ends the program.
  murvhost::RemoveTemporaryFilesOnSignals();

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
    const std::optional<std::string> unknown = murvhost::cli::UnknownCommand(app, argc, argv);
    std::cerr << "murv-host: " << OneLine(unknown ? *unknown : std::string(error.what())) << "\n";
    return error.get_exit_code();
  } catch (const murvhost::HostError& error) {
    std::cerr << "murv-host: " << OneLine(error.what()) << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "murv-host: unexpected failure: " << OneLine(error.what()) << "\n";
    return 1;
  } catch (...) {
    // Still through the unwinding, so that files being written are removed.
    std::cerr << "murv-host: unexpected failure\n";
    return 1;
  }
  return 0;
}
