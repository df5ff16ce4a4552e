#!/bin/sh
# Runs a command on a private Xvfb server, on a display number Xvfb picks
# itself, and stops the server afterwards. Tests never touch the user's own
# display: their windows, display modes and focus changes stay in here.
# with-wine.sh and the browser tests (tests/web/support/harness.mjs) start
# their X servers through it too; the harness's own servers read the number
# the same way in C++ (tests/support/harness/x_server.cpp).
#
#   with-xvfb.sh [--screen WIDTHxHEIGHTxDEPTH] command [args...]
set -u
screen=1024x768x24
if [ "${1:-}" = "--screen" ]; then
  screen=$2
  shift 2
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with-xvfb: Xvfb is not installed (apt-get install xvfb)" >&2
  exit 1
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX")
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
cleanup() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# Xvfb writes the display number and a newline once it accepts
# connections; a number is whole once its newline has come.
reported() { [ -s "$dir/display" ] && [ -z "$(tail -c 1 "$dir/display")" ]; }
i=0
while ! reported && [ $i -lt 200 ] && kill -0 "$server" 2>/dev/null; do
  sleep 0.05
  i=$((i + 1))
done
number=
if reported; then number=$(tr -d ' \n' <"$dir/display"); fi
case $number in
  '' | *[!0-9]*)
    echo "with-xvfb: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
    ;;
esac
DISPLAY=":$number" "$@"
