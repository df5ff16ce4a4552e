#!/bin/sh
# Makes every download of this version into one folder, with their
# checksums in SHA256SUMS (docs/release.md):
#
#   tools/release.sh [OUT [JOBS]]      default build-release, nproc
#
# The builds are the ones `make package`, `make windows` and `make web` use,
# in PACKAGE_BUILD (build-package), WINDOWS_BUILD (build-windows) and
# WEB_BUILD (build-web); a folder not configured yet is configured from its
# preset (WINDOWS_PRESET, WEB_PRESET) without tests, so that only what
# ships is built (a folder with tests has them built too, as make windows
# does). Every file carries one time, SOURCE_DATE_EPOCH
# (tools/source-date-epoch.sh), so the same commit gives the same files
# wherever and whenever it is built.
#
# A release is made from a commit: in a git checkout with changes not
# committed it stops. From an unpacked source tarball it makes everything
# but the tarball.
set -eu
cd "$(dirname "$0")/.."
out=${1:-build-release}
jobs=${2:-$(nproc)}
package_build=${PACKAGE_BUILD:-build-package}
windows_build=${WINDOWS_BUILD:-build-windows}
web_build=${WEB_BUILD:-build-web}
windows_preset=${WINDOWS_PRESET:-windows}
web_preset=${WEB_PRESET:-web}

in_git=0
if top=$(git rev-parse --show-toplevel 2>/dev/null) && [ "$(cd "$top" && pwd -P)" = "$(pwd -P)" ]; then
  in_git=1
  if [ -n "$(git status --porcelain)" ]; then
    echo "release: the checkout has changes not committed (git status); a release is made from a commit" >&2
    exit 1
  fi
fi
SOURCE_DATE_EPOCH=$(tools/source-date-epoch.sh)
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^project(globe VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# configure FOLDER PRESET: from the preset, once.
configure() {
  [ -f "$1/CMakeCache.txt" ] || cmake --preset "$2" -B "$1" -DGLOBE_TESTS=OFF >/dev/null
}

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

deb=$(tools/build-deb.sh "$package_build" "$jobs" | tail -n 1)
configure "$windows_build" "$windows_preset"
cmake --build "$windows_build" -j"$jobs"
tools/windows-package.sh "$windows_build/globe.exe" "$out" >/dev/null
configure "$web_build" "$web_preset"
cmake --build "$web_build" -j"$jobs" --target web_package
if [ "$in_git" = 1 ]; then
  # The source as committed, with the commit's time in .source-date-epoch for
  # builds from it (git archive gives every member the commit's time).
  echo "$SOURCE_DATE_EPOCH" >"$out/.source-date-epoch"
  git -c tar.umask=0022 archive --format=tar --prefix="globe-$version/" \
    --add-file="$out/.source-date-epoch" HEAD | gzip -9n >"$out/globe-$version.tar.gz"
  rm "$out/.source-date-epoch"
fi

# Every download, one a line (windows-package.sh made the installer and the
# zip in the folder already).
cp "$deb" "$out/"
cp "$windows_build/globe.exe" "$out/"
cp "$windows_build/globe.scr" "$out/"
cp "$web_build/globe-$version-web.zip" "$out/"

chmod 0644 "$out"/*
(cd "$out" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
echo "$out:"
cat "$out/SHA256SUMS"
