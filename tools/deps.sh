#!/bin/sh
# Installs the Debian packages a target needs when they are missing:
#   tools/deps.sh build   what `make` and `make run` need
#   tools/deps.sh test    the above plus what the tests need, for both builds
#   tools/deps.sh package what `make package` needs (CPack reads the binaries'
#                         types with file, their libraries with dpkg-shlibdeps)
#   tools/deps.sh windows what `make windows` needs (the cross build)
#   tools/deps.sh windows-package   what `make windows-package` adds
#   tools/deps.sh web     what `make web` needs (Emscripten, the overlay's face)
#   tools/deps.sh release what `make release` needs: every build above, and git
#                         for the source tarball
# `test` also installs the browser tests' drivers from the npm registry, as
# pinned by tests/web/package-lock.json (npm ci).
# As root it runs apt-get itself; otherwise it prints the one line to run.
set -eu

build="build-essential cmake pkg-config libsdl2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri \
libegl-mesa0 libfontconfig-dev libfreetype-dev fonts-dejavu-core libgtest-dev libbenchmark-dev \
libx11-dev libxfixes-dev libxrandr-dev libwayland-dev zenity libdecor-0-plugin-1-cairo python3"
test_extra="xvfb xdotool x11-apps x11-utils imagemagick desktop-file-utils valgrind openbox \
lintian appstream man-db mandoc nsis wine xserver-xorg-core xserver-xorg-video-dummy weston xwayland \
gdb diffoscope-minimal git"
windows="cmake make mingw-w64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest python3"
windows_test_extra="wine64 x11-xserver-utils icoutils"
package_extra="file dpkg-dev"
windows_package="nsis"
# make release: the source tarball is the commit's (git archive).
release_extra="git"
# The page: Emscripten with binaryen; fontconfig picks the overlay's face,
# fonttools (pyftsubset) cuts it to the characters the overlay shows.
web="emscripten binaryen fontconfig fonts-dejavu-core fonttools"
# The page's tests: Debian's Chromium and Firefox ESR, driven from Node.js,
# and WebKitGTK's WebDriver, which drives the MiniBrowser of
# libwebkit2gtk-4.1-0 (a dependency of it).
web_test_extra="chromium firefox-esr webkit2gtk-driver"

case "${1:-build}" in
  build) wanted=$build ;;
  test) wanted="$build $test_extra $package_extra $windows $windows_test_extra $web $web_test_extra" ;;
  package) wanted="$build $package_extra" ;;
  windows) wanted=$windows ;;
  windows-package) wanted=$windows_package ;;
  web) wanted=$web ;;
  release) wanted="$build $package_extra $windows $windows_package $web $release_extra" ;;
  *) echo "usage: $0 build|test|package|windows|windows-package|web|release" >&2; exit 2 ;;
esac

missing=""
for package in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
# Node.js and npm may come from Debian or from elsewhere; Debian's are
# installed only when there are none. Emscripten runs its tools under Node.js.
case "${1:-build}" in
  test | web | release)
    command -v node >/dev/null 2>&1 || missing="$missing nodejs"
    if [ "${1:-build}" = test ] && ! command -v npm >/dev/null 2>&1; then missing="$missing npm"; fi
    ;;
esac

# The browser tests' drivers, exactly as the lock file pins them; node_modules
# is made again only when the lock file changed since.
npm_ci() {
  [ "${1:-build}" = test ] || return 0
  web_tests="$(dirname "$0")/../tests/web"
  if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
    [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
    echo "Installing the browser tests' drivers (npm ci in tests/web)"
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

if [ -z "$missing" ]; then
  npm_ci "${1:-build}"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
  npm_ci "${1:-build}"
else
  echo "Missing Debian packages. Run:" >&2
  echo "  sudo apt-get install -y$missing" >&2
  exit 1
fi
