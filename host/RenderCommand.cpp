// murv-host render INPUT OUTPUT [--plugin PATH] [--set NAME=VALUE]... [--block FRAMES]
//                  [--load-state FILE] [--save-state FILE]:
// processes an audio file through the effect the way a host renders a track.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "host/AudioFileRender.h"
#include "host/Commands.h"
#include "host/FileAccess.h"
#include "host/HostError.h"
#include "host/StateFile.h"

namespace murvhost::cli {

namespace {

struct RenderOptions {
  std::string input;
  std::string output;
  std::string plugin;
  std::vector<std::string> settings;
  int64_t block = kDefaultRenderBlockFrames;
  std::string loadState; // restored right after initialisation, before the settings
  std::string saveState; // written after rendering
};

// Files shorter than this render without a progress line.
constexpr double kProgressAfterSeconds = 5.0;

// Refuses, before anything is written, a command line on which two of the
// files the command reads and writes are one file: any two of the input, the
// output and the saved state, or the loaded state and the output.
void CheckFilesApart(const RenderOptions& options) {
  struct NamedFile {
    const char* role;
    const std::string* path;
  };
  const NamedFile input{"the input", &options.input};
  const NamedFile output{"the output", &options.output};
  const NamedFile saveState{"the --save-state file", &options.saveState};
  const NamedFile loadState{"the --load-state file", &options.loadState};
  const std::pair<NamedFile, NamedFile> apart[] = {
      {output, input}, {saveState, input}, {saveState, output}, {loadState, output}};
  for (const auto& [written, other] : apart) {
    if (written.path->empty() || other.path->empty()) continue;
    const std::optional<FileKey> a = KeyOfPath(*written.path);
    if (a && a == KeyOfPath(*other.path))
      throw HostError(std::string(written.role) + " " + *written.path + " is " + other.role + " " +
                      *other.path + ": give it a name of its own");
  }
}

void RunRender(const RenderOptions& options) {
  CheckRenderBlockFrames(options.block, "--block");
  CheckFilesApart(options);
  FileRenderOptions render;
  render.plugin = options.plugin;
  render.blockFrames = static_cast<int32_t>(options.block);
  for (const std::string& setting : options.settings)
    render.settings.push_back(ParseParameterSetting(setting));
  if (!options.loadState.empty())
    render.afterInitialise = [file = options.loadState](Instance& instance) {
      LoadState(instance, file, PrintWarning);
    };
  // The state file's target is checked, and its temporary made, before the
  // work; it is written after the last render call.
  std::shared_ptr<StateFileOutput> saveState;
  if (!options.saveState.empty()) {
    saveState = std::make_shared<StateFileOutput>(options.saveState);
    render.afterRender = [saveState](Instance& instance) { saveState->Save(instance); };
  }

  // A progress line only for a person watching a long file.
  if (isatty(STDERR_FILENO)) {
    render.progress = [lastPercent = -1](int64_t done, int64_t total, int rate) mutable {
      if (total <= 0 || static_cast<double>(total) < kProgressAfterSeconds * rate) return;
      const int percent = static_cast<int>(done * 100 / total);
      if (percent == lastPercent) return;
      lastPercent = percent;
      std::fprintf(stderr, "\rrendering %3d%%", percent);
      if (done >= total) std::fprintf(stderr, "\n");
    };
  }
  RenderAudioFile(options.input, options.output, render);
}

} // namespace

void AddRenderCommand(CLI::App& app) {
  auto options = std::make_shared<RenderOptions>();
  CLI::App* command = app.add_subcommand(
      "render", "Process an audio file through the effect (mono files through the mono "
                "component, stereo through the stereo one) into a 32-bit float file at the "
                "input's rate");
  command->add_option("INPUT", options->input, "The audio file to process")->required();
  command
      ->add_option("OUTPUT", options->output,
                   "The file to write; its extension names the type (.wav, .aiff, .caf, ...)")
      ->required();
  AddPluginOption(*command, options->plugin);
  command->add_option("--set", options->settings,
                      "NAME=VALUE: a parameter by name (" + std::string(kParameterNames) +
                          ") and a value in its own units, applied in order "
                          "as host changes before rendering");
  command->add_option("--block", options->block, "Frames per render call")
      ->check(ValueGiven("a number"))
      ->capture_default_str();
  command
      ->add_option("--load-state", options->loadState,
                   "Restore the effect from a state file (a chunk's data bytes) right after "
                   "initialisation, before the --set changes")
      ->check(ValueGiven("a file name"));
  command
      ->add_option("--save-state", options->saveState,
                   "Write the effect's state (its chunk's data bytes) to a file after "
                   "rendering")
      ->check(ValueGiven("a file name"));
  command->callback([options] { RunRender(*options); });
}

} // namespace murvhost::cli
