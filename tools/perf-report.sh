#!/bin/sh
# Runs every benchmark with JSON output and draws docs/frame-split.png, the
# split of one frame's time. Extra arguments go to globe_bench, e.g.
#   tools/perf-report.sh --benchmark_repetitions=15
# BUILD names the build folder (default build). Needs python3 and
# ImageMagick's convert (tools/deps.sh test installs it).
set -eu
cd "$(dirname "$0")/.."
build=${BUILD:-build}
out=$build/perf
mkdir -p "$out"

make -s configure BUILD="$build"
cmake --build "$build" --target globe_bench -j"$(nproc)"
# More repetitions than `make bench`: the split subtracts medians of drawing
# benchmarks that vary by milliseconds on a busy machine.
"./$build/globe_bench" --benchmark_repetitions=9 --benchmark_out="$out/bench.json" \
  --benchmark_out_format=json "$@" | tee "$out/bench.txt"
python3 tools/plot-frame-split.py "$out/bench.json" docs/frame-split.png
echo "wrote $out/bench.json, $out/bench.txt and docs/frame-split.png"
