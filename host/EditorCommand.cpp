// murv-host editor OUTPUT.png [--plugin PATH] [--set NAME=VALUE]... [--scale S]
//                  [--drag NAME:DY[:fine]]... [--wheel NAME:STEPS]... [--click NAME]...
//                  [--at MS]:
// opens the effect's editor headless, applies the settings and gestures, and
// writes the frame seen at that moment as a PNG picture.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/Commands.h"
#include "host/EditorGestures.h"
#include "host/HostError.h"
#include "host/Instance.h"
#include "host/ParameterSettings.h"
#include "host/PluginModule.h"
#include "host/SafeOutputFile.h"

namespace murvhost::cli {

namespace {

// The longest wait after the gestures: an hour of editor time.
constexpr double kMaxWaitMs = 3600.0 * 1000.0;

struct EditorOptions {
  std::string output;
  std::string plugin;
  std::vector<std::string> settings;
  double scale = 1.0;
  std::vector<std::string> drags;
  std::vector<std::string> wheels;
  std::vector<std::string> clicks;
  double atMs = 0.0;
  // The gesture options in the order the command line gave them.
  std::vector<EditorGesture::Kind> order;
};

bool EndsWithPNG(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png";
}

// The gestures in command-line order, each checked for its form.
std::vector<EditorGesture> Gestures(const EditorOptions& options) {
  std::vector<EditorGesture> gestures;
  size_t drag = 0, wheel = 0, click = 0;
  for (const EditorGesture::Kind kind : options.order) {
    switch (kind) {
    case EditorGesture::Kind::Drag:
      gestures.push_back(ParseDragGesture(options.drags.at(drag++)));
      break;
    case EditorGesture::Kind::Wheel:
      gestures.push_back(ParseWheelGesture(options.wheels.at(wheel++)));
      break;
    case EditorGesture::Kind::Click:
      gestures.push_back(ParseClickGesture(options.clicks.at(click++)));
      break;
    }
  }
  return gestures;
}

void RunEditor(const EditorOptions& options) {
  // Everything the command line can get wrong is checked before the plug-in loads.
  if (!EndsWithPNG(options.output))
    throw HostError("the output " + options.output + " must be a .png file");
  CheckEditorScale(options.scale);
  if (!std::isfinite(options.atMs) || options.atMs < 0.0 || options.atMs > kMaxWaitMs) {
    char text[96];
    std::snprintf(text, sizeof text, "--at must be 0 to %.0f milliseconds, not %g", kMaxWaitMs,
                  options.atMs);
    throw HostError(text);
  }
  std::vector<ParameterSetting> settings;
  for (const std::string& text : options.settings)
    settings.push_back(ParseParameterSetting(text));
  const std::vector<EditorGesture> gestures = Gestures(options);
  // The target is checked, and the picture's temporary made, before the work.
  SafeOutputFile picture(options.output, options.output);

  const std::shared_ptr<PluginModule> module = PluginModule::Load(options.plugin);
  const std::unique_ptr<Instance> instance = Instance::Create(module);
  HostEditor& editor = instance->OpenEditor();
  // Host changes while the editor is open: its controls follow them.
  ApplyParameterSettings(*instance, settings);
  EditorDriver driver(*instance, editor);
  driver.CheckTargets(gestures);
  driver.SetScale(options.scale);
  for (const EditorGesture& gesture : gestures)
    driver.Apply(gesture);
  driver.Advance(options.atMs);

  int width = 0;
  int height = 0;
  const std::vector<uint8_t> frame = driver.ReadFrame(&width, &height);
  WritePNGFile(picture, frame, width, height);
}

} // namespace

void AddEditorCommand(CLI::App& app) {
  auto options = std::make_shared<EditorOptions>();
  CLI::App* command = app.add_subcommand(
      "editor", "Open the effect's editor headless, apply settings and gestures, and write the "
                "frame seen at that moment as a PNG picture (view size: layout size times scale)");
  command->add_option("OUTPUT", options->output, "The PNG file to write")->required();
  AddPluginOption(*command, options->plugin);
  command
      ->add_option("--set", options->settings,
                   "NAME=VALUE: a host change of a parameter (" + std::string(kParameterNames) +
                       ") in its own units, before the gestures; may repeat")
      ->allow_extra_args(false);
  command
      ->add_option("--scale", options->scale,
                   "Draw scale, 0.5 to 2, set by dragging the editor's corner handle")
      ->check(ValueGiven("a number"))
      ->capture_default_str();
  CLI::Option* drag =
      command
          ->add_option("--drag", options->drags,
                       "NAME:DY[:fine]: drag the parameter's control DY layout units (positive: "
                       "up), with Shift held when :fine is given")
          ->allow_extra_args(false);
  CLI::Option* wheel =
      command
          ->add_option("--wheel", options->wheels,
                       "NAME:STEPS: turn the mouse wheel STEPS steps (positive: up) over the "
                       "control")
          ->allow_extra_args(false);
  CLI::Option* click =
      command->add_option("--click", options->clicks, "NAME: click the control (e.g. \"Bypass\")")
          ->allow_extra_args(false);
  command
      ->add_option("--at", options->atMs,
                   "Milliseconds of editor time that pass after the last gesture before the "
                   "frame is taken")
      ->check(ValueGiven("a number"))
      ->capture_default_str();
  command->callback([options, command, drag, wheel, click] {
    // The gestures run in the order the command line gave them, across the
    // three options: the parser lists every value it took, in order.
    options->order.clear();
    for (const CLI::Option* option : command->parse_order()) {
      if (option == drag) options->order.push_back(EditorGesture::Kind::Drag);
      if (option == wheel) options->order.push_back(EditorGesture::Kind::Wheel);
      if (option == click) options->order.push_back(EditorGesture::Kind::Click);
    }
    RunEditor(*options);
  });
}

} // namespace murvhost::cli
