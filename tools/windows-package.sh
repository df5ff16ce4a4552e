#!/bin/sh
# Makes the Windows downloads from the Windows build's globe.exe:
#   OUT/globe-<version>-setup.exe   NSIS installer (makensis, Debian's nsis)
#   OUT/globe-<version>-win64.zip   globe-<version>/globe.exe, globe.scr and README.txt
#
#   tools/windows-package.sh [EXE [OUT]]   default build-windows/globe.exe, its folder
#
# The screensaver, globe.scr, is taken from beside EXE.
set -eu
cd "$(dirname "$0")/.."
exe=${1:-build-windows/globe.exe}
out=${2:-$(dirname "$exe")}
scr=$(dirname "$exe")/globe.scr
for file in "$exe" "$scr"; do
  if [ ! -f "$file" ]; then
    echo "windows-package: $file does not exist; build it first (make windows)" >&2
    exit 1
  fi
done
command -v makensis >/dev/null || { echo "windows-package: makensis is missing (apt-get install nsis)" >&2; exit 1; }
tools=$(pwd)/tools
# The zip's members carry the source's time, not the build's; the
# installer's files carry none (globe.nsi) and get their installation's.
SOURCE_DATE_EPOCH=$(tools/source-date-epoch.sh)
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^project(globe VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
mkdir -p "$out"
out=$(cd "$out" && pwd)
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
scr=$(cd "$(dirname "$scr")" && pwd)/globe.scr
stage="$out/globe-$version"
rm -rf "$stage"
mkdir -p "$stage"
cp "$exe" "$stage/globe.exe"
cp "$scr" "$stage/globe.scr"
# Windows' own tools expect CRLF line ends.
sed 's/$/\r/' packaging/windows/README.txt >"$stage/README.txt"

makensis -V2 -NOCD -DVERSION="$version" -DEXE="$stage/globe.exe" -DSCR="$stage/globe.scr" -DREADME="$stage/README.txt" \
  -DICON="$(pwd)/res/globe.ico" -DOUTFILE="$out/globe-$version-setup.exe" packaging/windows/globe.nsi
(cd "$out" && "$tools/reproducible-zip.py" "globe-$version-win64.zip" "globe-$version")
rm -rf "$stage"
ls "$out/globe-$version-setup.exe" "$out/globe-$version-win64.zip"
