#!/bin/sh
# Prints the one time every artefact of a build carries, as seconds since
# 1970 UTC (SOURCE_DATE_EPOCH): the environment's SOURCE_DATE_EPOCH when it
# is set; in a git checkout the time of the commit it is at; in an unpacked
# source tarball the time that `make release` wrote into its
# .source-date-epoch file.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd -P)
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "$SOURCE_DATE_EPOCH"
elif top=$(git -C "$root" rev-parse --show-toplevel 2>/dev/null) && [ "$(cd "$top" && pwd -P)" = "$root" ]; then
  git -C "$root" log -1 --format=%ct
elif [ -f "$root/.source-date-epoch" ]; then
  cat "$root/.source-date-epoch"
else
  echo "source-date-epoch: $root is neither a git checkout nor a source tarball with .source-date-epoch;" \
    "set SOURCE_DATE_EPOCH" >&2
  exit 1
fi
