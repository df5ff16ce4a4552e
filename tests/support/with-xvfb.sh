#!/bin/sh
# Runs a command on a private Xvfb server, on a display number Xvfb picks
# itself, and stops the server afterwards. Tests never touch the user's own
# display: their windows, display modes and focus changes stay in here.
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
# Xvfb writes the display number once it accepts connections.
i=0
while [ ! -s "$dir/display" ] && [ $i -lt 200 ]; do
  if ! kill -0 "$server" 2>/dev/null; then break; fi
  sleep 0.05
  i=$((i + 1))
done
number=$(tr -dc '0-9' <"$dir/display")
if [ -z "$number" ]; then
  echo "with-xvfb: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
