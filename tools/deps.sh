#!/bin/sh
# Installs the Debian packages a target needs when they are missing:
#   tools/deps.sh build   what `make` and `make run` need
#   tools/deps.sh test    the above plus what the tests need, for both builds
#   tools/deps.sh package what `make package` needs (CPack reads the binaries'
#                         types with file, their libraries with dpkg-shlibdeps)
#   tools/deps.sh windows what `make windows` needs (the cross build)
#   tools/deps.sh windows-package   what `make windows-package` adds
# As root it runs apt-get itself; otherwise it prints the one line to run.
set -eu

build="build-essential cmake pkg-config libsdl2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri \
libegl-mesa0 libfontconfig-dev libfreetype-dev fonts-dejavu-core libgtest-dev libbenchmark-dev \
libx11-dev libxfixes-dev libxrandr-dev zenity libdecor-0-plugin-1-cairo"
test_extra="xvfb xdotool x11-apps x11-utils imagemagick desktop-file-utils valgrind openbox \
lintian appstream man-db mandoc nsis wine xserver-xorg-core xserver-xorg-video-dummy weston xwayland"
windows="cmake make mingw-w64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest python3"
windows_test_extra="wine64 x11-xserver-utils icoutils"
package_extra="file dpkg-dev"
windows_package="nsis"

case "${1:-build}" in
  build) wanted=$build ;;
  test) wanted="$build $test_extra $package_extra $windows $windows_test_extra" ;;
  package) wanted="$build $package_extra" ;;
  windows) wanted=$windows ;;
  windows-package) wanted=$windows_package ;;
  *) echo "usage: $0 build|test|package|windows|windows-package" >&2; exit 2 ;;
esac

missing=""
for package in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
else
  echo "Missing Debian packages. Run:" >&2
  echo "  sudo apt-get install -y$missing" >&2
  exit 1
fi
