#!/usr/bin/env bash
# End-to-end test of the steer example in a real X server: real key
# presses drive the turtle, Space lifts the pen, the wheel scrolls the
# view, and closing the window ends the program.
# Usage: steer.sh <steer> [png file for the window]
#   The docs' picture: tests/e2e/steer.sh build/default/examples/steer docs/steer.png
set -euo pipefail

program=${1:?usage: steer.sh <steer> [screenshot.png]}
screenshot_out=${2:-}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xserver.sh
source "$here/xserver.sh" xdotool xwd convert

# The picture fills the client area; its bars take 16 pixels each.
client_w=$((689 - 16))
client_h=$((463 - 16))

start_shown "$program" Steer 5 5 FFFFFF "its white picture"
# The black pixels of the picture (the line and the turtle's cursor) as
# "count top bottom".
black() {
  xwd -silent -root | convert xwd:- -crop "${client_w}x${client_h}+${win_x}+${win_y}" +repage "$work/shown.png"
  convert "$work/shown.png" -depth 8 txt:- | awk -F'[,: ]+' '/#000000/ {
      n++; if (n == 1 || $2 < top) top = $2; if ($2 > bottom) bottom = $2 }
    END {print n + 0, top + 0, bottom + 0}'
}
# Waits until black() differs from its last answer.
changed() {
  local before=$1 now
  for _ in $(seq 50); do
    now=$(black)
    [ "$now" != "$before" ] && { echo "$now"; return; }
    sleep 0.05
  done
  echo "$now"
}

# Real key presses go to the window under the pointer; a click on the
# picture gives it the focus.
xdotool mousemove --window "$window" 100 100 click 1
read -r start_n _ _ < <(black)
xdotool key --delay 30 Up Up Up Left Up Up Right Right Up Up
read -r drawn_n top bottom < <(changed "$start_n 0 0")
[ "$drawn_n" -gt $((start_n + 50)) ] || fail "the arrows drew $drawn_n black pixels, $start_n before"
echo "e2e: the arrows drew ($drawn_n black pixels, rows $top..$bottom)"

# With the pen up the turtle moves without drawing: only its cursor moves.
xdotool key --delay 30 space Up Up Up
sleep 0.3
read -r lifted_n _ _ < <(black)
[ "$lifted_n" -le $((drawn_n + 12)) ] || fail "Up drew with the pen lifted ($drawn_n, then $lifted_n)"
xdotool key --delay 30 space Up Up
sleep 0.3
read -r lowered_n _ _ < <(black)
[ "$lowered_n" -gt $((lifted_n + 10)) ] || fail "Up did not draw with the pen down again"
echo "e2e: Space lifts and lowers the pen"
[ -z "$screenshot_out" ] || cp "$work/shown.png" "$screenshot_out"

# One notch down: the view moves 24 pixels down the picture, which shows
# 24 pixels higher.
read -r n1 top1 bottom1 < <(black)
xdotool click 5
read -r n2 top2 bottom2 < <(changed "$n1 $top1 $bottom1")
[ "$top2" -eq $((top1 - 24)) ] && [ "$bottom2" -eq $((bottom1 - 24)) ] ||
  fail "after the wheel the drawing spans rows $top2..$bottom2, was $top1..$bottom1"
echo "e2e: the wheel scrolled the view by 24 pixels"

end_by_closing
echo "e2e: ok"
