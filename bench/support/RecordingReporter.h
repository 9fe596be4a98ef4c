#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace murvbench {

// Prints to the console as usual and keeps each run's figures under the
// benchmark's name (with its arguments, e.g. "BM_EditorOpen/1"), so that a
// program can print ratios between benchmarks of the same run.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      mSecondsPerIteration[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
      const auto items = run.counters.find("items_per_second");
      if (items != run.counters.end() && items->second.value > 0.0)
        mSecondsPerItem[name] = 1.0 / items->second.value;
    }
  }

  // Wall time of one iteration, in seconds; 0 when the benchmark did not run.
  double SecondsPerIteration(const std::string& name) const {
    return Find(mSecondsPerIteration, name);
  }
  // Time of one item (frame, sample) from the items-per-second rate; 0 when not set.
  double SecondsPerItem(const std::string& name) const { return Find(mSecondsPerItem, name); }
  const std::map<std::string, double>& AllSecondsPerIteration() const {
    return mSecondsPerIteration;
  }

private:
  static double Find(const std::map<std::string, double>& map, const std::string& name) {
    const auto it = map.find(name);
    return it == map.end() ? 0.0 : it->second;
  }

  std::map<std::string, double> mSecondsPerIteration;
  std::map<std::string, double> mSecondsPerItem;
};

// "what: T ns per frame, R x goal" when both times are known.
inline void PrintRatio(const char* what, double time, double base, const char* goal) {
  if (time > 0.0 && base > 0.0)
    std::printf("%-34s %6.2f ns per frame, %.2f x %s\n", what, time * 1e9, time / base, goal);
}

} // namespace murvbench
