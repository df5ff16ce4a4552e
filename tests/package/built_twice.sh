#!/bin/sh
# Builds every download twice from one commit and compares the two byte for
# byte: each build made by tools/release.sh (the list of downloads is
# there), in folders of different paths and names, one after the other, so
# at different times; the second in a clone of the commit SOURCE is at,
# under another time zone, umask, locale and, where the system lets root
# set one, host name. A file that differs gets diffoscope's report of it; a
# file one build has and the other has not is named.
#
#   tests/package/built_twice.sh SOURCE WORK [JOBS [PACKAGE_BUILD WINDOWS_BUILD WEB_BUILD]]
#
# The first build is a clone of the commit too, unless the three build
# folders are given, are configured, and SOURCE has no change not
# committed: then the first build is SOURCE's own, in those folders (the
# suite's), which release.sh brings up to date, so that only the second one
# compiles everything. Either way both builds are of the same commit.
#
# WORK is emptied first and kept afterwards (the clones, their builds and
# the two build-release/ folders). Exit status 0 when every file is the
# same, 77 (skipped) when SOURCE is not a git checkout.
set -eu
source=$(cd "$1" && pwd)
work=$2
jobs=${3:-$(nproc)}
if ! commit=$(git -C "$source" rev-parse HEAD 2>/dev/null); then
  echo "$source is not a git checkout: there is no commit to build twice"
  exit 77
fi
dirty=$(git -C "$source" status --porcelain)
if [ -n "$dirty" ]; then
  echo "note: the changes not committed in $source are in neither build; both build $commit"
fi
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

# clone FOLDER: the commit, checked out in FOLDER.
clone() {
  mkdir -p "$(dirname "$1")"
  # --shared: the commit's objects are read from SOURCE, even one on no branch.
  git clone --quiet --shared --no-checkout "$source" "$1"
  git -C "$1" checkout --quiet --detach "$commit"
}

reuse=0
if [ $# -ge 6 ] && [ -z "$dirty" ] && [ -f "$4/CMakeCache.txt" ] && [ -f "$5/CMakeCache.txt" ] &&
  [ -f "$6/CMakeCache.txt" ]; then
  reuse=1
  first=$source
  a=$work/first-release
  export PACKAGE_BUILD="$4" WINDOWS_BUILD="$5" WEB_BUILD="$6"
else
  first=$work/first/globe
  a=$first/build-release
  clone "$first"
fi
second=$work/second-build-in-a-longer-folder/globe-$commit
b=$second/build-release
clone "$second"

now() { date +%s; }
start=$(now)
if [ "$reuse" = 1 ]; then
  echo "first build: $first's own, in $PACKAGE_BUILD, $WINDOWS_BUILD and $WEB_BUILD (packed under TZ=UTC, umask 022, LC_ALL=C)"
else
  echo "first build: $first (TZ=UTC, umask 022, LC_ALL=C)"
fi
(cd "$first" && umask 022 && env TZ=UTC LC_ALL=C LANG=C tools/release.sh "$a" "$jobs") \
  >"$work/first.log" 2>&1 || { cat "$work/first.log"; echo "the first build failed"; exit 1; }
unset PACKAGE_BUILD WINDOWS_BUILD WEB_BUILD
middle=$(now)
echo "  $((middle - start)) s"

echo "second build: $second (TZ=Pacific/Kiritimati, umask 007, LC_ALL=C.UTF-8, another host name)"
build_second='cd "$0" && umask 007 && env TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=fr tools/release.sh build-release "$1"'
if unshare --uts true 2>/dev/null; then
  unshare --uts sh -c "hostname globe-second-builder && $build_second" "$second" "$jobs"
else
  echo "  (the host name stays: unshare --uts is not allowed here)"
  sh -c "$build_second" "$second" "$jobs"
fi >"$work/second.log" 2>&1 || { cat "$work/second.log"; echo "the second build failed"; exit 1; }
echo "  $(($(now) - middle)) s"

status=0
names=$(cd "$a" && ls; cd "$b" && ls)
for name in $(printf '%s\n' $names | LC_ALL=C sort -u); do
  if [ ! -f "$a/$name" ] || [ ! -f "$b/$name" ]; then
    echo "DIFFERS: $name is made by one build only"
    status=1
  elif cmp -s "$a/$name" "$b/$name"; then
    echo "same: $(sha256sum "$a/$name" | cut -d' ' -f1)  $name"
  else
    echo "DIFFERS: $name"
    echo "  first:  $(sha256sum "$a/$name" | cut -d' ' -f1)"
    echo "  second: $(sha256sum "$b/$name" | cut -d' ' -f1)"
    diffoscope --no-progress --text - --max-text-report-size 200000 "$a/$name" "$b/$name" || true
    status=1
  fi
done
echo "both builds: $(($(now) - start)) s"
exit $status
