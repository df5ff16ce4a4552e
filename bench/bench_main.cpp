// main() of globe_bench. By default each benchmark runs 5 times, the
// repetitions of all benchmarks interleaved in random order (so that a burst
// of load from elsewhere does not fall on one benchmark only), and only the
// mean, median, standard deviation and coefficient of variation are reported;
// read the median. Flags on the command line are parsed after these defaults
// and win, e.g. --benchmark_repetitions=15 or --benchmark_filter=BM_Draw.
#include <benchmark/benchmark.h>

#include <vector>

int main(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args = {argv[0], repetitions, aggregatesOnly, interleaving};
  args.insert(args.end(), argv + 1, argv + argc);
  args.push_back(nullptr);

  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
