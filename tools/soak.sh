#!/bin/bash
# Runs the whole suite N times in a row, as `make test` runs it, and tallies
# the failures by test. One line per run, then a summary; each run's folder
# keeps its log, its JUnit results, and the output and artefacts (screenshots,
# dumps of hung tests) of every test that failed.
#
#   tools/soak.sh [-n RUNS] [--cores K] [--fresh] [--clone] [--out DIR]
#                 [-- MAKE_ARGS...]
#
#   -n RUNS     how many runs (default 5)
#   --cores K   pin every run to the first K cores (taskset) with K jobs,
#               as on a small CI machine; default: every core, nproc jobs
#   --fresh     before each run, empty the caches a first run builds, as on a
#               fresh machine: fontconfig's, Mesa's shader cache, dconf's and
#               openbox's (under XDG_CACHE_HOME), the Wine prefix templates of
#               the build trees and the browser tests' driver
#               (tests/web/node_modules, installed again by make test)
#   --clone     run in a fresh clone of this checkout's HEAD, made once in
#               the output folder, instead of in this work tree
#   --out DIR   where the runs' folders go (default build-soak/<time>)
#   MAKE_ARGS   passed to make test, e.g. PRESET=ci WINDOWS_PRESET=ci-windows
#
# The exit code is 0 only when every run passed.
set -uo pipefail

runs=5
cores=""
fresh=0
clone=0
out=""
here=$(cd "$(dirname "$0")/.." && pwd)
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --fresh) fresh=1; shift ;;
    --clone) clone=1; shift ;;
    --out) out=$2; shift 2 ;;
    --) shift; break ;;
    -h | --help) sed -n '2,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "soak: unknown option $1 (--help lists them)" >&2; exit 2 ;;
  esac
done
make_args=("$@")

out=${out:-$here/build-soak/$(date +%Y%m%d-%H%M%S)}
mkdir -p "$out"
out=$(cd "$out" && pwd)

tree=$here
if [ $clone -eq 1 ]; then
  tree=$out/clone
  git clone -q "$here" "$tree" || exit 1
  echo "soak: a fresh clone of $(git -C "$tree" rev-parse --short HEAD) in $tree"
fi

pin=()
jobs=$(nproc)
if [ -n "$cores" ]; then
  pin=(taskset -c "0-$((cores - 1))")
  jobs=$cores
fi

cache=${XDG_CACHE_HOME:-$HOME/.cache}
empty_first_run_caches() {
  rm -rf "$cache/fontconfig" "$cache/mesa_shader_cache" "$cache/mesa_shader_cache_db" "$cache/dconf" "$cache/openbox"
  rm -rf "$tree"/build*/wine-template "$tree"/build*/wine-template.new "$tree"/build*/wine-template.lock
  rm -rf "$tree/tests/web/node_modules"
}

# Lists "status<TAB>name<TAB>seconds" for each test case of a JUnit file.
list_results() {
  python3 - "$1" <<'EOF'
import sys, xml.etree.ElementTree as ET
for case in ET.parse(sys.argv[1]).getroot().iter('testcase'):
    status = case.get('status', 'run')
    if case.find('failure') is not None or status == 'fail':
        status = 'fail'
    print(f"{status}\t{case.get('name')}\t{case.get('time', '0')}")
EOF
}

# Writes the output CTest kept for one test case into a file.
write_output() {
  python3 - "$1" "$2" "$3" <<'EOF'
import sys, xml.etree.ElementTree as ET
for case in ET.parse(sys.argv[1]).getroot().iter('testcase'):
    if case.get('name') == sys.argv[2]:
        with open(sys.argv[3], 'w') as f:
            for part in ('failure', 'system-out', 'system-err'):
                node = case.find(part)
                if node is not None:
                    f.write((node.get('message') or '') + (node.text or '') + '\n')
EOF
}

declare -A tally=()
passed_runs=0
started=$(date +%s)
for ((run = 1; run <= runs; run++)); do
  dir=$out/run-$(printf %02d "$run")
  mkdir -p "$dir/artifacts"
  [ $fresh -eq 1 ] && empty_first_run_caches
  begin=$(date +%s)
  GLOBE_E2E_ARTIFACTS=$dir/artifacts GLOBE_TEST_ARTIFACTS=$dir/artifacts \
    "${pin[@]}" make -C "$tree" test JOBS="$jobs" TEST_REPORTS="$dir" "${make_args[@]}" >"$dir/make.log" 2>&1
  status=$?
  seconds=$(($(date +%s) - begin))
  total=0
  skipped=0
  failed=()
  for suite in linux windows; do
    [ -f "$dir/$suite.xml" ] || continue
    while IFS=$'\t' read -r result name _; do
      total=$((total + 1))
      [ "$result" = notrun ] && skipped=$((skipped + 1))
      if [ "$result" = fail ]; then
        failed+=("$name")
        mkdir -p "$dir/failures"
        write_output "$dir/$suite.xml" "$name" "$dir/failures/$(printf %s "$name" | tr -c 'A-Za-z0-9._-' _).txt"
      fi
    done < <(list_results "$dir/$suite.xml")
  done
  for name in "${failed[@]}"; do tally[$name]=$((${tally[$name]:-0} + 1)); done
  if [ $status -eq 0 ] && [ ${#failed[@]} -eq 0 ]; then
    passed_runs=$((passed_runs + 1))
    line="passed"
  elif [ ${#failed[@]} -gt 0 ]; then
    line="FAILED ${#failed[@]}: ${failed[*]}"
  else
    line="FAILED before or outside the tests (make exit $status; see $dir/make.log)"
  fi
  # Artefacts are kept only for runs with a failure.
  if [ "$line" = passed ]; then rm -rf "$dir/artifacts"; fi
  printf 'soak: run %d/%d: %d tests (%d skipped), %s, %d s\n' "$run" "$runs" "$total" "$skipped" "$line" "$seconds" | tee -a "$out/summary.txt"
done

{
  printf 'soak: %d of %d runs passed in %d s' "$passed_runs" "$runs" "$(($(date +%s) - started))"
  [ -n "$cores" ] && printf ' (pinned to %s cores)' "$cores"
  [ $fresh -eq 1 ] && printf ' (first-run caches emptied before each run)'
  printf '; commit %s\n' "$(git -C "$tree" rev-parse --short HEAD)"
  for name in "${!tally[@]}"; do printf 'soak:   %s failed %d time(s)\n' "$name" "${tally[$name]}"; done
  echo "soak: the runs are in $out"
} | tee -a "$out/summary.txt"
[ "$passed_runs" -eq "$runs" ]
