#!/bin/sh
# Takes the README picture, docs/screenshot.png: the end-to-end test's
# windowed run on its own Xvfb, saved after the relief has grown for a while
# (about 300 frames at the ~25 frames per second of software rendering).
#
#   tools/screenshot.sh [seconds]      default 12
#
# BUILD names the build folder (default build). Needs what `make test` needs.
set -eu
cd "$(dirname "$0")/.."
build=${BUILD:-build}
seconds=${1:-12}
make -s configure BUILD="$build"
cmake --build "$build" --target e2e_test globe -j"$(nproc)"
mkdir -p docs
GLOBE_E2E_SCREENSHOT="$(pwd)/docs/screenshot.png" GLOBE_E2E_SCREENSHOT_SECONDS="$seconds" SDL_VIDEODRIVER=x11 \
  "$build/tests/e2e_test" --gtest_filter='GlobeScenario.Windowed*'
ls -l docs/screenshot.png
