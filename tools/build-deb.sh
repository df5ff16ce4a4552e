#!/bin/sh
# Builds the Debian package globe_<version>-1_<arch>.deb in FOLDER: the
# program configured with Debian's build flags (dpkg-buildflags: hardening,
# -O2, debug info that the packaging strips), without tests or benchmarks,
# then packed by CPack from what `cmake --install` lays out.
#
#   tools/build-deb.sh [FOLDER [JOBS]]     default build-package, nproc
#
# Prints the package's path as its last line.
set -eu
# CPack gives the folders it creates, and the package's own members, the
# modes the umask leaves: the same modes whoever builds it.
umask 022
cd "$(dirname "$0")/.."
folder=${1:-build-package}
jobs=${2:-$(nproc)}
case $folder in
  /*) ;;
  *) folder="$(pwd)/$folder" ;;
esac
if [ ! -f "$folder/CMakeCache.txt" ]; then
  eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
  CPPFLAGS=${CPPFLAGS:-}
  CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" LDFLAGS="$LDFLAGS" \
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=None -DGLOBE_TESTS=OFF -DGLOBE_BENCH=OFF >/dev/null
fi
cmake --build "$folder" -j"$jobs"
# The package's members carry the source's time, not the build's.
SOURCE_DATE_EPOCH=$(tools/source-date-epoch.sh)
export SOURCE_DATE_EPOCH
rm -f "$folder"/*.deb
(cd "$folder" && cpack -G DEB >/dev/null)
ls "$folder"/*.deb
