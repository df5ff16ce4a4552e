#!/bin/sh
# Answers the box titled $1 on $DISPLAY with the key $2, as a user would:
# waits for it to be on screen, gives it the focus and presses the key,
# again while it stays up. Ends once the box has gone after a press, with
# status 0, or with 1 when no box appeared within $3 seconds (default 30).
set -u
title=$1
key=$2
limit=$(( ${3:-30} * 20 ))
pressed=0
i=0
window() {
  xwininfo -root -tree 2>/dev/null | awk -v t="\"$title\":" 'index($0, t) { print $1 }' | while read -r id; do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && { echo "$id"; break; }
  done
}
while [ $i -lt $limit ]; do
  id=$(window)
  if [ -n "$id" ]; then
    timeout 5 xdotool windowfocus --sync "$id" key "$key" >/dev/null 2>&1 && pressed=1
    sleep 0.5
  elif [ $pressed -eq 1 ]; then
    exit 0
  else
    sleep 0.05
  fi
  i=$((i + 1))
done
exit 1
