#!/bin/sh
# Builds every download twice from one commit and compares the two byte for
# byte: two clones of the commit SOURCE is at, in folders of different paths
# and names, each built by tools/release.sh (the list of downloads is
# there), one after the other, so at different times; the second under
# another time zone, umask, locale and, where the system lets root set one,
# host name. A file that differs gets diffoscope's report of it; a file one
# build has and the other has not is named.
#
#   tests/package/built_twice.sh SOURCE WORK [JOBS]
#
# WORK is emptied first and kept afterwards (each build's folders and its
# build-release/). Exit status 0 when every file is the same, 77 (skipped)
# when SOURCE is not a git checkout.
set -eu
source=$(cd "$1" && pwd)
work=$2
jobs=${3:-$(nproc)}
if ! commit=$(git -C "$source" rev-parse HEAD 2>/dev/null); then
  echo "$source is not a git checkout: there is no commit to build twice"
  exit 77
fi
if [ -n "$(git -C "$source" status --porcelain)" ]; then
  echo "note: the changes not committed in $source are in neither build; both build $commit"
fi
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

first=$work/first/globe
second=$work/second-build-in-a-longer-folder/globe-$commit
for clone in "$first" "$second"; do
  mkdir -p "$(dirname "$clone")"
  # --shared: the commit's objects are read from SOURCE, even one on no branch.
  git clone --quiet --shared --no-checkout "$source" "$clone"
  git -C "$clone" checkout --quiet --detach "$commit"
done

now() { date +%s; }
start=$(now)
echo "first build: $first (TZ=UTC, umask 022, LC_ALL=C)"
(cd "$first" && umask 022 && env TZ=UTC LC_ALL=C LANG=C tools/release.sh build-release "$jobs") \
  >"$work/first.log" 2>&1 || { cat "$work/first.log"; echo "the first build failed"; exit 1; }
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

a=$first/build-release
b=$second/build-release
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
