// The processing goals, as ratios within one run:
//   ProcessBlock / the floor of its library calls     goal: at most 1.4
//   murv-host render / ProcessBlock                    goal: at most 1.1
//
// The floor is the six library calls every stereo frame needs (two exp for
// the drive and its compensation, two tanh per channel in the filters'
// non-linearity) made on the arguments the processing itself gives them,
// with the same settings and input as the ProcessBlock run: how fast tanh
// runs depends on its argument (large ones take a short path), so arguments
// of another size would set another floor. The filters' results stand in for
// the linear values whose cube and fourth power go to tanh (they differ by at
// most 0.002).
//
// murv-host render is the whole command on a 60-second stereo file at
// 48 kHz, wall time from start to exit, against ProcessBlock's time for the
// same number of frames.
//
// For the filters alone it also compares ProcessPair with two
// EXMURV::Process calls per frame.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/support/BenchSignals.h"
#include "bench/support/RecordingReporter.h"
#include "dsp/EXMURVPair.h"
#include "plugin/MURV.h"

namespace {

constexpr int kBlock = 512;
using murvbench::kFileFrames;
using murvbench::kRate;
using murvbench::Noise;
constexpr int kSeconds = murvbench::kFileSeconds;
constexpr double kDBToGain = 0.1151292546497;

// The settings the demo uses: Amount 7, Area 70, Mix 100, Volume -3 dB.
constexpr double kAmountSetting = 7.0;
constexpr double kAreaSetting = 70.0;
constexpr double kVolumeSetting = -3.0;

// One second of stereo noise at half scale, the input of every run here.
const std::vector<double>& Input(int channel) {
  static const std::vector<double> input[2] = {Noise(kRate, 1, 0.5), Noise(kRate, 2, 0.5)};
  return input[channel];
}

std::unique_ptr<MURV> MakeMURV() {
  std::unique_ptr<MURV> plug(static_cast<MURV*>(iplug::MakePlug(iplug::InstanceInfo{})));
  const std::pair<int, double> values[] = {
      {kAmount, kAmountSetting}, {kArea, kAreaSetting}, {kVolume, kVolumeSetting}};
  for (const auto& [index, value] : values) {
    plug->GetParam(index)->Set(value);
    plug->OnParamChange(index);
  }
  plug->SetSampleRate(kRate);
  plug->OnReset();
  return plug;
}

void BM_ProcessBlock(benchmark::State& state) {
  const auto plug = MakeMURV();
  std::vector<double> out[2] = {std::vector<double>(kBlock), std::vector<double>(kBlock)};
  size_t offset = 0;
  for (auto _ : state) {
    double* inputs[2] = {const_cast<double*>(Input(0).data()) + offset,
                         const_cast<double*>(Input(1).data()) + offset};
    double* outputs[2] = {out[0].data(), out[1].data()};
    plug->ProcessBlock(inputs, outputs, kBlock);
    benchmark::DoNotOptimize(out[0].data());
    benchmark::ClobberMemory();
    offset = offset + 2 * kBlock > static_cast<size_t>(kRate) ? 0 : offset + kBlock;
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

// The arguments of the six calls per frame, as the ProcessBlock run gives
// them: the smoothed amount (settled at its target) and each channel's
// filter result.
struct CallArguments {
  double amount = kAmountSetting / 10.5;
  std::vector<double> shaped[2];
};

const CallArguments& Arguments() {
  static const CallArguments arguments = [] {
    CallArguments made;
    const double drive = std::exp((made.amount * 24.0) * kDBToGain);
    for (int c = 0; c < 2; ++c) {
      EXMURV filter{};
      filter.Reset();
      filter.Calc(kRate);
      for (double x : Input(c))
        made.shaped[c].push_back(filter.Process(drive * x, made.amount, kAreaSetting / 100.0));
    }
    return made;
  }();
  return arguments;
}

void BM_CallFloor(benchmark::State& state) {
  const CallArguments& arguments = Arguments();
  size_t offset = 0;
  for (auto _ : state) {
    for (int n = 0; n < kBlock; ++n) {
      double s = arguments.amount;
      benchmark::DoNotOptimize(s); // not a constant the compiler may fold
      benchmark::DoNotOptimize(std::exp((s * 24.0) * kDBToGain));
      benchmark::DoNotOptimize(std::exp((s * -8.0) * kDBToGain));
      for (const auto& channel : arguments.shaped) {
        const double o = channel[offset + static_cast<size_t>(n)];
        benchmark::DoNotOptimize(std::tanh(o * o * o));
        benchmark::DoNotOptimize(std::tanh(o * o * o * o));
      }
    }
    offset = offset + 2 * kBlock > static_cast<size_t>(kRate) ? 0 : offset + kBlock;
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

// Both channels' filters alone, per stereo frame: two Process calls, and
// ProcessPair over the frames of a block.
EXMURV SettledFilter() {
  EXMURV filter{};
  filter.Reset();
  filter.Calc(kRate);
  return filter;
}

void BM_FiltersProcessTwice(benchmark::State& state) {
  const CallArguments& arguments = Arguments();
  const double drive = std::exp((arguments.amount * 24.0) * kDBToGain);
  EXMURV filters[2] = {SettledFilter(), SettledFilter()};
  std::vector<double> in[2];
  for (int c = 0; c < 2; ++c)
    for (int n = 0; n < kBlock; ++n)
      in[c].push_back(drive * Input(c)[static_cast<size_t>(n)]);
  for (auto _ : state) {
    for (int n = 0; n < kBlock; ++n) {
      benchmark::DoNotOptimize(filters[0].Process(in[0][n], arguments.amount, kAreaSetting / 100));
      benchmark::DoNotOptimize(filters[1].Process(in[1][n], arguments.amount, kAreaSetting / 100));
    }
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

void BM_FiltersProcessPair(benchmark::State& state) {
  const CallArguments& arguments = Arguments();
  const double drive = std::exp((arguments.amount * 24.0) * kDBToGain);
  EXMURV filters[2] = {SettledFilter(), SettledFilter()};
  std::vector<double> in[2], out[2];
  for (int c = 0; c < 2; ++c) {
    for (int n = 0; n < kBlock; ++n)
      in[c].push_back(drive * Input(c)[static_cast<size_t>(n)]);
    out[c].resize(kBlock);
  }
  const std::vector<double> amount(kBlock, arguments.amount);
  const std::vector<double> area(kBlock, kAreaSetting / 100);
  for (auto _ : state) {
    ProcessPair(filters[0], filters[1], in[0].data(), in[1].data(), amount.data(), area.data(),
                out[0].data(), out[1].data(), kBlock);
    benchmark::DoNotOptimize(out[0].data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

// Where the command's files go; removed at the end.
std::filesystem::path BenchFolder() {
  return std::filesystem::temp_directory_path() / ("murv-goals-" + std::to_string(getpid()));
}

// Runs murv-host render on the file; answers the child's processor seconds,
// or a negative number when it failed.
double RunRenderCommand(const std::string& in, const std::string& out) {
  const pid_t child = fork();
  if (child == 0) {
    execl(MURV_HOST_PROGRAM, MURV_HOST_PROGRAM, "render", in.c_str(), out.c_str(), "--set",
          "Amount=7", "--set", "Area=70", "--set", "Volume=-3", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return -1.0;
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_RenderCommand(benchmark::State& state) {
  const std::string in = murvbench::NoiseFile(BenchFolder());
  double processorSeconds = 0.0;
  int run = 0;
  for (auto _ : state) {
    // A new output each time: replacing a 23 MB file would add the file
    // system's work of freeing the old one.
    const std::string out = (BenchFolder() / ("out" + std::to_string(run++) + ".wav")).string();
    const double used = RunRenderCommand(in, out);
    if (used < 0.0) {
      state.SkipWithError("murv-host render failed");
      break;
    }
    processorSeconds += used;
  }
  state.SetItemsProcessed(state.iterations() * kFileFrames);
  state.counters["cpu_ns_per_frame"] =
      processorSeconds * 1e9 / (static_cast<double>(state.iterations()) * kFileFrames);
}

BENCHMARK(BM_ProcessBlock)->UseRealTime();
BENCHMARK(BM_CallFloor)->UseRealTime();
BENCHMARK(BM_FiltersProcessTwice)->UseRealTime();
BENCHMARK(BM_FiltersProcessPair)->UseRealTime();
BENCHMARK(BM_RenderCommand)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  murvbench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.SecondsPerItem("BM_CallFloor");
  const double process = reporter.SecondsPerItem("BM_ProcessBlock");
  std::printf("\nfloor (4 tanh + 2 exp on the processing's arguments): %.2f ns per frame\n",
              floor * 1e9);
  murvbench::PrintRatio("ProcessBlock", process, floor, "the floor (goal: at most 1.4)");
  murvbench::PrintRatio("murv-host render (60 s file)", reporter.SecondsPerItem("BM_RenderCommand"),
                        process, "ProcessBlock (goal: at most 1.1)");
  murvbench::PrintRatio("both filters, ProcessPair",
                        reporter.SecondsPerItem("BM_FiltersProcessPair"),
                        reporter.SecondsPerItem("BM_FiltersProcessTwice"), "two Process calls");
  std::filesystem::remove_all(BenchFolder());
  benchmark::Shutdown();
  return 0;
}
