#!/bin/sh
# Runs a Windows program under Wine in a Wine prefix of its own, ends that
# prefix's wineserver afterwards and exits with the program's exit code.
#
#   with-wine.sh --template DIR [--screen WxHxD [--wm]] program.exe [args...]
#   with-wine.sh --template DIR --make-prefix PREFIX
#
# The second form only lays out a prefix for a caller that runs Wine itself
# (the end-to-end harness); that caller ends its wineserver and removes it.
#
# DIR holds a prefix made once, headless, with `wineboot -i` (about 10 s and
# 700 MB); each run gets a copy of it made of hard links (about 50 ms), with
# the registry files copied for real, since Wine may rewrite them in place. So
# every run has its own wineserver, which caches display information and
# must not outlive the run's X server, and runs in parallel never share one.
#
# --screen runs the program on a private Xvfb of that size (with-xvfb.sh);
# --wm adds openbox there: without a window manager Wine's windows get keys
# only under the pointer and every window destruction waits about 2 s for a
# manager that never answers. Without --screen the program gets no X display
# at all, not the one of the shell that runs the tests.
set -u
here=$(cd "$(dirname "$0")" && pwd)
template=""
screen=""
wm=0
only_prefix=""
on_private_display=0
while [ $# -gt 0 ]; do
  case "$1" in
    --template) template=$2; shift 2 ;;
    --make-prefix) only_prefix=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --wm) wm=1; shift ;;
    --on-private-display) on_private_display=1; shift ;;  # set by the run inside with-xvfb.sh
    --) shift; break ;;
    *) break ;;
  esac
done
if [ -z "$template" ] || { [ $# -eq 0 ] && [ -z "$only_prefix" ]; }; then
  echo "usage: with-wine.sh --template DIR [--screen WxHxD [--wm]] program.exe [args...]" >&2
  echo "       with-wine.sh --template DIR --make-prefix PREFIX" >&2
  exit 2
fi
case "$template" in
  /*) ;;
  *) template="$(pwd)/$template" ;;
esac
if ! command -v wine >/dev/null 2>&1; then
  echo "with-wine: wine is not installed (apt-get install wine wine64)" >&2
  exit 1
fi

# The X server comes first: this script runs again inside with-xvfb.sh.
if [ -n "$screen" ]; then
  if [ $wm -eq 1 ]; then
    exec "$here/with-xvfb.sh" --screen "$screen" "$here/with-wine.sh" --template "$template" --on-private-display --wm -- "$@"
  fi
  exec "$here/with-xvfb.sh" --screen "$screen" "$here/with-wine.sh" --template "$template" --on-private-display -- "$@"
fi
if [ $on_private_display -eq 0 ]; then
  unset DISPLAY WAYLAND_DISPLAY
fi

# Wine's errors only: a run that fails for Wine's own reasons says why in
# the test's output (a passing run adds a line or two, such as the disabled
# menu builder's).
export WINEDEBUG=-all,err+all
# No Mono or Gecko installers, no menu entries written into $HOME.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINESERVER

# The template, made once per build tree and again when the installed Wine
# changes (.globe-ready holds its version): Wine updates a prefix made by
# another version at its next start, rewriting some 700 files in place, and
# through the hard links that would rewrite the template under every run in
# progress. Concurrent first runs wait here.
mkdir -p "$(dirname "$template")"
if ! flock "$template.lock" sh -c '
  t=$1
  [ "$(cat "$t/.globe-ready" 2>/dev/null)" = "$2" ] && exit 0
  rm -rf "$t" "$t.new"
  mkdir -p "$t.new"
  WINEPREFIX="$t.new" wineboot -i >"$t.log" 2>&1 || exit 1
  WINEPREFIX="$t.new" wineserver -w
  printf "%s\n" "$2" >"$t.new/.globe-ready"
  mv "$t.new" "$t"
' sh "$template" "$(wine --version 2>/dev/null)"; then
  echo "with-wine: wineboot -i failed; see $template.log" >&2
  exit 1
fi

# A copy of the template made of hard links; the registry files, which Wine
# may rewrite in place (their inodes stay the same across a run), copied.
copy_template() {
  cp -al "$template/." "$1/" || return 1
  for reg in "$1"/*.reg; do
    cp "$template/${reg##*/}" "$reg.copy" && mv "$reg.copy" "$reg" || return 1
  done
}

if [ -n "$only_prefix" ]; then
  mkdir -p "$only_prefix" && copy_template "$only_prefix"
  exit
fi

prefix=$(mktemp -d "${TMPDIR:-/tmp}/globe-wine.XXXXXX")
cleanup() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null
  WINEPREFIX="$prefix" wineserver -w 2>/dev/null
  [ -n "${manager:-}" ] && kill "$manager" 2>/dev/null
  rm -rf "$prefix"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
copy_template "$prefix" || exit 1
export WINEPREFIX="$prefix"

if [ $wm -eq 1 ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  manager=$!
  i=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    i=$((i + 1))
    if [ $i -gt 200 ] || ! kill -0 "$manager" 2>/dev/null; then
      echo "with-wine: openbox did not start" >&2
      exit 1
    fi
    sleep 0.05
  done
fi

# Without address randomisation (setarch, util-linux): each Wine process
# reserves fixed addresses as it starts, and with the layout randomised about
# one start in 8,000 found one taken ("failed to map the shared user data")
# and failed; laid out the same way every time, none did in 32,000
# (tests/support/harness/wine_command.h starts Wine the same way).
setarch --addr-no-randomize wine "$@"
status=$?
exit $status
