#pragma once
// Shared main for our benchmark executables: runs the registered benchmarks with the console
// reporter, remembers each one's time per iteration, and lets the file print ratio lines
// ("name value") computed from benchmarks of the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace garrison::bench {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime() * Multiplier(run.time_unit);
      for (const auto& [name, counter] : run.counters)
        counters[run.benchmark_name() + ":" + name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> nanoseconds;  // per iteration
  std::map<std::string, double> counters;

 private:
  static double Multiplier(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond:
        return 1e9;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kMicrosecond:
        return 1e3;
      default:
        return 1.0;
    }
  }
};

inline void PrintSummary(const char* name, double value) {
  std::printf("%s %.4g\n", name, value);
}

// Runs everything, then `summarise` prints the file's summary lines.
inline int RunAll(int argc, char** argv, const std::function<void(const RecordingReporter&)>& summarise) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::fflush(stdout);
  summarise(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace garrison::bench
