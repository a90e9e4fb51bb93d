#!/usr/bin/env bash
# End-to-end test of a program whose picture fills its window, in a real X
# server with a window manager: the window manager resizes the window to
# every size of a table, from nothing to a few large ones, and the program
# lives through each and paints its picture again; destroyed by another
# client at the end, its window takes the program with it.
# Usage: resize.sh <program> <window name>
set -euo pipefail

program=${1:?usage: resize.sh <program> <window name>}
name=${2:?usage: resize.sh <program> <window name>}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xserver.sh
source "$here/xserver.sh" xdotool openbox xwd convert

# The window manager gives windows frames and answers their size requests.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

start_shown "$program" "$name" 100 100 FFFFFF "its white picture"

alive() {
  kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log" >&2; fail "the program died at $1"; }
}

# Every size from 0 x 0 to 60 x 60 along the diagonal and its neighbours,
# the rows and columns of the smallest sizes, then a few large ones.
sizes=()
for s in $(seq 0 60); do sizes+=("$s $s" "$s $((s + 1))" "$((s + 1)) $s"); done
for s in 0 1 2 10 16 17 20 30; do
  for t in 0 5 16 17 33 60; do sizes+=("$s $t" "$t $s"); done
done
sizes+=("200 30" "30 200" "1000 700" "1280 1024" "2000 1500" "689 463")
for size in "${sizes[@]}"; do
  read -r w h <<<"$size"
  xdotool windowsize "$window" "$w" "$h"
  # The server has taken the request and the program has had the events.
  xwininfo -id "$window" >/dev/null 2>&1 || fail "the window vanished at $w x $h"
  alive "$w x $h"
done
sleep 0.5
alive "the end of the sizes"
echo "e2e: lived through ${#sizes[@]} sizes"

# Back at its first size, the window shows its white picture again.
geometry=$(xwininfo -id "$window")
win_x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$geometry")
win_y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$geometry")
white=0
for _ in $(seq 50); do
  xwd -silent -root | convert xwd:- -crop "200x200+${win_x}+$((win_y + 40))" +repage "$work/shown.png"
  white=$(colour_count "$work/shown.png" FFFFFF)
  [ "$white" -gt 30000 ] && break
  sleep 0.1
done
[ "$white" -gt 30000 ] || fail "the picture did not paint again ($white white pixels of 40000)"
echo "e2e: painted again after the sizes"

# Another client destroys the window: the program ends as when it closes.
xdotool windowclose "$window"
expect_end "another client destroyed its window"
echo "e2e: ok"
