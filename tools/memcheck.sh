#!/bin/sh
# Runs the real program under valgrind's memcheck on a private Xvfb: answers
# the start-up question with No, lets it draw for a while, closes it with
# Esc, and fails on any invalid access or leak that is not in
# tools/valgrind.supp. Under memcheck the software rasteriser draws about one
# frame every four seconds, so the default 900 s gives well over 200 frames.
#
#   tools/memcheck.sh [seconds] [build folder]
set -eu
seconds=${1:-900}
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] || [ "${MEMCHECK_INSIDE:-}" != 1 ]; then
  MEMCHECK_INSIDE=1 exec "$here/tests/support/with-xvfb.sh" "$0" "$seconds" "$build"
fi
log=$(mktemp)
valgrind --error-exitcode=3 --keep-debuginfo=yes --leak-check=full --show-leak-kinds=definite,possible \
  --errors-for-leak-kinds=definite,possible --suppressions="$here/tools/valgrind.supp" \
  --log-file="$log" "$here/$build/globe" &
program=$!

window() { xwininfo -root -tree | awk -v t="\"$1\":" 'index($0, t) { print $1; exit }'; }
wait_for() {
  i=0
  while [ -z "$(window "$1")" ] && [ $i -lt 600 ]; do sleep 1; i=$((i + 1)); done
  window "$1"
}
box=$(wait_for "Start FullScreen?")
xdotool windowfocus --sync "$box" key Escape
frame=$(wait_for "MFC OpenGL")
sleep "$seconds"
xwd -silent -id "$frame" | convert xwd:- "$here/$build/memcheck-last-frame.png"
xdotool windowfocus --sync "$frame" key Escape
status=0
wait "$program" || status=$?
grep -E "ERROR SUMMARY|definitely lost|possibly lost|Invalid" "$log" || true
echo "full log: $log; last frame: $build/memcheck-last-frame.png; exit status $status"
exit "$status"
