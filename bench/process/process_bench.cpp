// Cost of MURV's processing per stereo frame, beside the floor of the library
// calls every frame needs (four tanh and two exp), and of rendering through a
// loaded deliverable: the host library's render loop on 60 seconds of stereo
// audio in memory, and the whole murv-host render command on a 60-second
// file. After the runs the program prints the ratios, which hold on any
// machine:
//   ProcessBlock / floor                 goal: at most 1.6
//   host render loop / ProcessBlock      goal: at most 1.2
//   murv-host render / ProcessBlock      (file reading and writing included)

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/support/BenchSignals.h"
#include "bench/support/RecordingReporter.h"
#include "host/Instance.h"
#include "host/PluginModule.h"
#include "plugin/MURV.h"

namespace {

constexpr int kBlock = 512;
using murvbench::kFileFrames;
using murvbench::kRate;
using murvbench::Noise;
constexpr int kSeconds = murvbench::kFileSeconds;

// The settings the demo uses: Amount 7, Area 70, Mix 100, Volume -3 dB.
void ApplyTellingSettings(MURV& plug) {
  const std::pair<int, double> values[] = {{kAmount, 7.0}, {kArea, 70.0}, {kVolume, -3.0}};
  for (const auto& [index, value] : values) {
    plug.GetParam(index)->Set(value);
    plug.OnParamChange(index);
  }
}

void BM_ProcessBlock(benchmark::State& state) {
  std::unique_ptr<MURV> plug(static_cast<MURV*>(iplug::MakePlug(iplug::InstanceInfo{})));
  ApplyTellingSettings(*plug);
  plug->SetSampleRate(kRate);
  plug->OnReset();
  constexpr size_t kFrames = kRate; // one second of input, cycled
  std::vector<double> in[2] = {Noise(kFrames, 1, 0.5), Noise(kFrames, 2, 0.5)};
  std::vector<double> out[2] = {std::vector<double>(kBlock), std::vector<double>(kBlock)};
  size_t offset = 0;
  for (auto _ : state) {
    double* inputs[2] = {in[0].data() + offset, in[1].data() + offset};
    double* outputs[2] = {out[0].data(), out[1].data()};
    plug->ProcessBlock(inputs, outputs, kBlock);
    benchmark::DoNotOptimize(out[0].data());
    benchmark::ClobberMemory();
    offset = offset + 2 * kBlock > kFrames ? 0 : offset + kBlock;
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

// The library calls a frame cannot do without: two exp for the drive and its
// compensation, and two tanh per channel in the filter's non-linearity, on
// arguments of the sizes the processing gives them.
void BM_LibraryFloor(benchmark::State& state) {
  constexpr double k = 0.1151292546497;
  const std::vector<double> shaped[2] = {Noise(kBlock, 3, 0.8), Noise(kBlock, 4, 0.8)};
  const std::vector<double> amount = Noise(kBlock, 5, 0.001);
  for (auto _ : state) {
    for (int n = 0; n < kBlock; ++n) {
      const double s = 0.6667 + amount[n];
      benchmark::DoNotOptimize(std::exp((s * 24.0) * k));
      benchmark::DoNotOptimize(std::exp((s * -8.0) * k));
      for (const auto& channel : shaped) {
        const double o = channel[n];
        benchmark::DoNotOptimize(std::tanh(o * o * o));
        benchmark::DoNotOptimize(std::tanh(o * o * o * o));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

std::unique_ptr<murvhost::Instance>
MakeStereoInstance(const std::shared_ptr<murvhost::PluginModule>& module) {
  murvhost::InstanceOptions options;
  options.component = *murvhost::FindComponentForChannels(module->Effect(), 2);
  options.sampleRate = static_cast<float>(kRate);
  auto instance = murvhost::Instance::Create(module, options);
  for (const auto& [id, normalized] :
       {std::pair<const char*, double>{"1", 0.7}, {"2", 0.7}, {"4", 15.0 / 36.0}})
    instance->UpdateParameter(id, normalized);
  return instance;
}

// The host library's render loop over 60 seconds of stereo audio in memory,
// through the loaded mac deliverable, in calls of 512 frames.
void BM_HostRenderLoop(benchmark::State& state) {
  const auto module = murvhost::PluginModule::Load(MURV_DELIVERABLE_MAC);
  auto instance = MakeStereoInstance(module);
  std::vector<float> in[2], out[2];
  for (int c = 0; c < 2; ++c) {
    const std::vector<double> noise = Noise(kFileFrames, 10 + c, 0.5);
    in[c].assign(noise.begin(), noise.end());
    out[c].assign(kFileFrames, 0.0f);
  }
  for (auto _ : state) {
    for (int64_t start = 0; start < kFileFrames; start += kBlock) {
      const float* inputs[2] = {in[0].data() + start, in[1].data() + start};
      float* outputs[2] = {out[0].data() + start, out[1].data() + start};
      instance->Render(inputs, outputs, kBlock);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFileFrames);
  state.counters["realtime_x"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kSeconds, benchmark::Counter::kIsRate);
}

// Where the command's files go; removed at the end.
std::filesystem::path BenchFolder() {
  return std::filesystem::temp_directory_path() / ("murv-bench-" + std::to_string(getpid()));
}

// The whole murv-host render command, as a separate program, on a 60-second
// stereo noise file.
void BM_RenderCommand(benchmark::State& state) {
  const std::string in = murvbench::NoiseFile(BenchFolder());
  const std::string out = std::filesystem::path(in).parent_path() / "out.wav";
  const std::string command = std::string("'") + MURV_HOST_PROGRAM + "' render '" + in + "' '" +
                              out + "' --set Amount=7 --set Area=70 --set Volume=-3";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("murv-host render failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kFileFrames);
  state.counters["realtime_x"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ProcessBlock);
BENCHMARK(BM_LibraryFloor);
BENCHMARK(BM_HostRenderLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderCommand)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  murvbench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.SecondsPerItem("BM_LibraryFloor");
  const double process = reporter.SecondsPerItem("BM_ProcessBlock");
  if (floor > 0.0)
    std::printf("\nlibrary floor (4 tanh + 2 exp): %.2f ns per frame\n", floor * 1e9);
  murvbench::PrintRatio("ProcessBlock", process, floor, "the floor (goal: at most 1.6)");
  murvbench::PrintRatio("host render loop", reporter.SecondsPerItem("BM_HostRenderLoop"), process,
                        "ProcessBlock (goal: at most 1.2)");
  murvbench::PrintRatio("murv-host render (60 s file)", reporter.SecondsPerItem("BM_RenderCommand"),
                        process, "ProcessBlock");
  const double command = reporter.SecondsPerItem("BM_RenderCommand");
  if (command > 0.0)
    std::printf("murv-host render runs at %.0f x real time\n", 1.0 / (command * kRate));
  std::filesystem::remove_all(BenchFolder());
  benchmark::Shutdown();
  return 0;
}
