// The editor's goals, as shares of the frame budget of 1/60 s, through each
// loaded deliverable the way a host drives it:
//   drawing one frame at scale 1 (every control drawn, and the frame read
//   back as the host reads it)                   goal: at most 0.25 budget
//   opening the editor: drawing context, layout, pictures decoded, first
//   frame drawn (closing it again is included)   goal: at most 1 budget

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/RecordingReporter.h"
#include "host/Instance.h"
#include "host/PluginModule.h"

namespace {

constexpr double kFrameBudget = 1.0 / 60.0; // seconds

const char* DeliverablePath(int flavour) {
  return flavour == 0 ? MURV_DELIVERABLE_MAC : MURV_DELIVERABLE_WIN;
}

std::unique_ptr<murvhost::Instance> MakeInstance(int flavour) {
  static std::shared_ptr<murvhost::PluginModule> modules[2];
  if (!modules[flavour]) modules[flavour] = murvhost::PluginModule::Load(DeliverablePath(flavour));
  murvhost::InstanceOptions options;
  options.component = *murvhost::FindComponentForChannels(modules[flavour]->Effect(), 2);
  return murvhost::Instance::Create(modules[flavour], options);
}

// Draws the current frame and reads it back, as the host does.
void DrawFrame(hostwindow::HostChildView& view, std::vector<uint8_t>& rgba) {
  rgba.resize(static_cast<size_t>(view.PixelWidth()) * view.PixelHeight() * 4);
  view.ReadFrame(rgba.data(), view.PixelWidth() * 4);
  benchmark::DoNotOptimize(rgba.data());
}

void BM_EditorFrame(benchmark::State& state) {
  const int flavour = static_cast<int>(state.range(0));
  auto instance = MakeInstance(flavour);
  hostwindow::HostChildView* view = instance->OpenEditor().Child();
  if (!view) {
    state.SkipWithError("the editor opened no view");
    return;
  }
  std::vector<uint8_t> rgba;
  for (auto _ : state)
    DrawFrame(*view, rgba);
  instance->CloseEditor();
  state.SetLabel(flavour == 0 ? "mac" : "win");
}

void BM_EditorOpen(benchmark::State& state) {
  const int flavour = static_cast<int>(state.range(0));
  auto instance = MakeInstance(flavour);
  std::vector<uint8_t> rgba;
  for (auto _ : state) {
    hostwindow::HostChildView* view = instance->OpenEditor().Child();
    if (!view) {
      state.SkipWithError("the editor opened no view");
      break;
    }
    DrawFrame(*view, rgba);
    instance->CloseEditor();
  }
  state.SetLabel(flavour == 0 ? "mac" : "win");
}

BENCHMARK(BM_EditorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EditorOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  murvbench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nframe budget: %.2f ms\n", kFrameBudget * 1e3);
  for (const auto& [name, seconds] : reporter.AllSecondsPerIteration()) {
    const bool frame = name.find("BM_EditorFrame") == 0;
    const std::string flavour = name.find("/0") != std::string::npos ? "mac" : "win";
    std::printf("%-26s %7.3f ms, %.3f x the frame budget (goal: at most %s)\n",
                ((frame ? "one frame at scale 1, " : "opening the editor, ") + flavour).c_str(),
                seconds * 1e3, seconds / kFrameBudget, frame ? "0.25" : "1");
  }
  benchmark::Shutdown();
  return 0;
}
