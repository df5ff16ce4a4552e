// main() of globe_bench. By default each benchmark runs 5 times, the
// repetitions of all benchmarks interleaved in random order (so that a burst
// of load from elsewhere does not fall on one benchmark only), and only the
// mean, median, standard deviation and coefficient of variation are reported;
// read the median. Flags on the command line are parsed after these defaults
// and win, e.g. --benchmark_repetitions=15 or --benchmark_filter=BM_Draw.
//
// After the run a summary gives the medians of the frame's benchmarks and
// their ratios beside the targets they should meet (console output only).
//
// Drawing needs no display: SDL's offscreen video driver (Mesa through EGL)
// is used unless SDL_VIDEODRIVER names another driver.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform_testing/testing.h"
#include "real_frame.h"

namespace {

struct Median {
  double seconds = 0;  // real time of one iteration
  std::map<std::string, double> counters;
};

// The console report, keeping the medians (or, with one repetition, the
// single run) of every benchmark for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  explicit SummaryReporter(OutputOptions options) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration;
      if (!median && !single) continue;
      const std::string& name = run.run_name.function_name;
      if (single && medianSeen_.count(name)) continue;
      if (median) medianSeen_.insert(name);
      Median& m = medians_[name];
      m.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      m.counters.clear();
      for (const auto& [counter, value] : run.counters) m.counters[counter] = value.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  const Median* Find(const std::string& name) const {
    auto it = medians_.find(name);
    return it == medians_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Median> medians_;
  std::set<std::string> medianSeen_;
};

std::string Duration(double seconds) {
  char text[32];
  if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%10.3f ms", seconds * 1e3);
  } else if (seconds >= 1e-6) {
    std::snprintf(text, sizeof text, "%10.1f us", seconds * 1e6);
  } else {
    std::snprintf(text, sizeof text, "%10.0f ns", seconds * 1e9);
  }
  return text;
}

const char* Verdict(bool met) {
  return met ? "met" : "MISSED";
}

void PrintSummary(const SummaryReporter& report, const std::string& renderer) {
  std::printf("\nSummary (medians of one run, %u cores, %s)\n", std::thread::hardware_concurrency(),
              renderer.c_str());
  const char* order[] = {"BM_FaultFloor",
                         "BM_ApplyFaults",
                         "BM_ApplyFaultsLiteral",
                         "BM_DrawNoContext",
                         "BM_DrawReplayNoContext",
                         "BM_Draw",
                         "BM_DrawReplay",
                         "BM_DrawArrays",
                         "BM_RenderFrame",
                         "BM_RenderFrameNoContext",
                         "BM_LoopPass",
                         "BM_PacingPerfCounter",
                         "BM_PacingMillisecondClock"};
  for (const char* name : order) {
    const Median* m = report.Find(name);
    if (m == nullptr) continue;
    std::printf("  %-27s %s", name, Duration(m->seconds).c_str());
    for (const auto& [counter, value] : m->counters) std::printf("  %s=%.6g", counter.c_str(), value);
    std::printf("\n");
  }

  auto time = [&](const char* name) { return report.Find(name) ? report.Find(name)->seconds : 0.0; };
  auto has = [&](std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (report.Find(name) == nullptr) return false;
    }
    return true;
  };
  auto counter = [&](const char* name, const char* counterName, double* value) {
    const Median* m = report.Find(name);
    if (m == nullptr || m->counters.count(counterName) == 0) return false;
    *value = m->counters.at(counterName);
    return true;
  };

  std::printf("\nTargets\n");
  if (has({"BM_ApplyFaults", "BM_ApplyFaultsLiteral"})) {
    const double r = time("BM_ApplyFaultsLiteral") / time("BM_ApplyFaults");
    std::printf("  BM_ApplyFaultsLiteral / BM_ApplyFaults            %8.2f   >= 20     %s\n", r,
                Verdict(r >= 20));
  }
  if (has({"BM_ApplyFaults", "BM_FaultFloor"})) {
    const double r = time("BM_ApplyFaults") / time("BM_FaultFloor");
    std::printf("  BM_ApplyFaults / BM_FaultFloor                    %8.2f   <= 2      %s\n", r,
                Verdict(r <= 2));
  }
  if (has({"BM_Draw", "BM_DrawReplay"})) {
    const double r = time("BM_Draw") / time("BM_DrawReplay");
    std::printf("  BM_Draw / BM_DrawReplay                           %8.3f   <= 1.05   %s\n", r,
                Verdict(r <= 1.05));
  }
  if (has({"BM_RenderFrame", "BM_DrawReplay", "BM_FaultFloor"})) {
    const double r = time("BM_RenderFrame") / (time("BM_DrawReplay") + time("BM_FaultFloor"));
    std::printf("  BM_RenderFrame / (BM_DrawReplay + BM_FaultFloor)  %8.3f   <= 1.10   %s\n", r,
                Verdict(r <= 1.10));
  }
  double value = 0;
  if (counter("BM_RenderFrame", "allocs_per_frame", &value)) {
    std::printf("  operator new calls per steady frame               %8.2f   0         %s\n", value,
                Verdict(value == 0));
  }
  if (counter("BM_RenderFrame", "mallocs_per_frame", &value)) {
    std::printf("  malloc calls per steady frame (SDL, Mesa)         %8.2f   (not ours)\n", value);
  }
  if (counter("BM_PacingPerfCounter", "fps", &value)) {
    std::printf("  frames per second, high-resolution counter        %8.3f   90 +- 1   %s\n", value,
                Verdict(value >= 89 && value <= 91));
  }
  if (counter("BM_PacingMillisecondClock", "fps", &value)) {
    // Frames at least 9 ms apart: 1000 / 9 = 111.1 a second at most.
    std::printf("  frames per second, millisecond clock              %8.3f   <= 111.1  %s\n", value,
                Verdict(value <= 1000.0 / 9 * 1.001));
  }
  if (has({"BM_LoopPass"})) {
    std::printf("  BM_LoopPass (message check + clock read)          %8.0f ns\n", time("BM_LoopPass") * 1e9);
  }

  // Where a frame's time goes (tools/plot-frame-split.py draws the same).
  if (has({"BM_RenderFrame", "BM_RenderFrameRest", "BM_ApplyFaults", "BM_DrawNoContext",
           "BM_DrawReplayNoContext"})) {
    const double frame = time("BM_RenderFrame");
    const double faults = time("BM_ApplyFaults");
    const double vertices = std::max(0.0, time("BM_DrawNoContext") - time("BM_DrawReplayNoContext"));
    const double rest = time("BM_RenderFrameRest");
    const double driver = frame - faults - vertices - rest;
    const auto line = [frame](const char* what, double seconds) {
      std::printf("  %-60s %s  %5.1f %%\n", what, Duration(seconds).c_str(), 100 * seconds / frame);
    };
    std::printf("\nOne frame (BM_RenderFrame), %s\n", Duration(frame).c_str());
    line("fault pass (BM_ApplyFaults)", faults);
    line("our vertex work (BM_DrawNoContext - BM_DrawReplayNoContext)", vertices);
    line("GL driver and rasteriser (the remainder)", driver);
    line("counter, overlay, swap (BM_RenderFrameRest)", rest);
  }
}

bool ConsoleFormat(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* flag = "--benchmark_format=";
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
      return std::strcmp(argv[i] + std::strlen(flag), "console") == 0;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any SDL call: the window-system layer takes the offscreen driver
  // only when SDL_VIDEODRIVER names it.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Ctrl-C ends the run instead of becoming an SDL quit event nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args = {argv[0], repetitions, aggregatesOnly, interleaving};
  args.insert(args.end(), argv + 1, argv + argc);
  args.push_back(nullptr);

  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  // The layer is started, as the program's entry point starts it, before the
  // real frame is made.
  platform::testing::Reset();
  // The renderer heads the report (and the JSON file's context).
  std::string renderer = RealFrameRenderer();
  if (renderer.empty()) {
    renderer = "no OpenGL context";
  } else {
    benchmark::AddCustomContext("gl_renderer", renderer);
  }
  if (ConsoleFormat(argc, argv)) {
    SummaryReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                   : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter, renderer);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  ReleaseRealFrame();
  benchmark::Shutdown();
  return 0;
}
