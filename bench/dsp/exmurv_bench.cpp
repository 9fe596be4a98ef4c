// Cost of EXMURV::Process per sample, with settled and with moving controls,
// against a floor of the two tanh calls per sample that Process cannot avoid.
// After the runs the program prints each Process figure as a multiple of the
// floor, so that the comparison holds on any machine.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/RecordingReporter.h"
#include "dsp/EXMURV.h"

namespace {

constexpr int kBlock = 4096;
constexpr double kRate = 48000.0;

std::vector<double> NoiseBlock() {
  std::vector<double> block(kBlock);
  uint64_t state = 1;
  for (double& x : block) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    x = 0.5 * (static_cast<double>(state >> 11) * 0x1p-52 - 1.0);
  }
  return block;
}

EXMURV SettledFilter(double amount, double area) {
  EXMURV filter{};
  filter.Reset();
  filter.Calc(kRate);
  for (int n = 0; n < 20000; ++n)
    filter.Process(0.0, amount, area);
  return filter;
}

void BM_ProcessSettled(benchmark::State& state) {
  const std::vector<double> input = NoiseBlock();
  EXMURV filter = SettledFilter(0.476, 0.5);
  for (auto _ : state) {
    for (double x : input)
      benchmark::DoNotOptimize(filter.Process(x, 0.476, 0.5));
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

void BM_ProcessMoving(benchmark::State& state) {
  const std::vector<double> input = NoiseBlock();
  EXMURV filter = SettledFilter(0.476, 0.5);
  for (auto _ : state) {
    // the amount target switches every 256 samples, so p never settles
    for (int n = 0; n < kBlock; ++n) {
      const double amount = (n & 256) ? 0.952 : 0.1;
      benchmark::DoNotOptimize(filter.Process(input[n], amount, 0.5));
    }
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

// Two tanh calls per sample on the values Process itself shapes (its settled
// output for the same input), so tanh sees arguments of the same size.
void BM_TanhFloor(benchmark::State& state) {
  const std::vector<double> input = NoiseBlock();
  EXMURV filter = SettledFilter(0.476, 0.5);
  std::vector<double> shaped;
  for (double x : input)
    shaped.push_back(filter.Process(x, 0.476, 0.5));
  for (auto _ : state) {
    for (double o : shaped) {
      benchmark::DoNotOptimize(std::tanh(o * o * o));
      benchmark::DoNotOptimize(std::tanh(o * o * o * o));
    }
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

BENCHMARK(BM_ProcessSettled);
BENCHMARK(BM_ProcessMoving);
BENCHMARK(BM_TanhFloor);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  murvbench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.SecondsPerIteration("BM_TanhFloor");
  if (floor > 0.0) {
    for (const char* name : {"BM_ProcessSettled", "BM_ProcessMoving"}) {
      const double time = reporter.SecondsPerIteration(name);
      if (time > 0.0) {
        std::printf("%s: %.2f ns per sample, %.2f x the tanh floor (%.2f ns per sample)\n", name,
                    time * 1e9 / kBlock, time / floor, floor * 1e9 / kBlock);
      }
    }
  }
  benchmark::Shutdown();
  return 0;
}
