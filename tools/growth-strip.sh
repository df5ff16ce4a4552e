#!/bin/sh
# Draws the README's strip of the relief growing, docs/growth.png: one run of
# the real program (windowed, on a private Xvfb), captured right after its
# 100th, 1000th and 3000th frame. A preloaded counter (tools/frame-stop.c)
# stops the program after each of those frames, so each capture shows that
# very frame; its overlay reads one less ("Krok" counts the frames drawn
# before it). About two minutes with software rendering.
#
#   tools/growth-strip.sh [FRAMES...]     default 100 1000 3000
#
# BUILD names the build folder (default build). Needs what `make test` needs.
set -eu
cd "$(dirname "$0")/.."
build=${BUILD:-build}
frames=${*:-100 1000 3000}
test -f "$build/CMakeCache.txt" || cmake -S . -B "$build"
cmake --build "$build" --target globe -j"$(nproc)"
cc -shared -fPIC -O2 -o "$build/frame-stop.so" tools/frame-stop.c -ldl
work=$(mktemp -d "${TMPDIR:-/tmp}/growth.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p docs

# On the private server: start, answer No, then capture at each stop.
cat >"$work/run.sh" <<'RUN'
set -eu
LD_PRELOAD="$STOPPER" GLOBE_STOP_AT_FRAMES="$FRAMES" SDL_VIDEODRIVER=x11 "$GLOBE" >/dev/null 2>&1 &
pid=$!
tests/support/answer-box.sh "Start FullScreen?" Escape 30
for frame in $FRAMES; do
  # Wait until the program has stopped itself after that frame.
  while [ "$(awk '{ print $3 }' /proc/$pid/stat)" != T ]; do sleep 0.1; done
  sleep 0.3
  id=$(xwininfo -root -tree | awk '/"MFC OpenGL"/ { print $1; exit }')
  xwd -silent -id "$id" | convert xwd:- "$WORK/frame-$frame.png"
  echo "frame $frame captured"
  kill -CONT $pid
done
kill -TERM $pid
wait $pid || true
RUN
STOPPER="$(pwd)/$build/frame-stop.so" FRAMES="$frames" GLOBE="$(pwd)/$build/globe" WORK="$work" \
  tests/support/with-xvfb.sh --screen 1024x768x24 sh "$work/run.sh"

# Side by side, each cut to the overlay line and the globe, with its frame
# count beneath.
set --
for frame in $frames; do
  convert "$work/frame-$frame.png" -crop 520x360+50+30 +repage -background black -fill white \
    -font DejaVu-Sans -pointsize 22 -gravity south -splice 0x36 -annotate +0+8 "after $frame frames" \
    "$work/label-$frame.png"
  set -- "$@" "$work/label-$frame.png"
done
convert "$@" +append docs/growth.png
ls -l docs/growth.png
