#!/usr/bin/env bash
# End-to-end test of the sketch example in a real X server: drag to draw,
# File > New clears, Ctrl+Q asks "Discard the drawing?" and No keeps the
# program running; the window's close button asks again, and Yes ends it.
# Usage: sketch.sh <sketch> [png file for the window]
#   The docs' picture: tests/e2e/sketch.sh build/default/examples/sketch docs/sketch.png
set -euo pipefail

program=${1:?usage: sketch.sh <sketch> [screenshot.png]}
screenshot_out=${2:-}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xserver.sh
source "$here/xserver.sh" xdotool xwd convert

# The client area starts below the 20-pixel menu bar; its white shows at
# a point of the drawing area once the window is painted.
bar=20
start_shown "$program" Sketch 300 $((bar + 200)) FFFFFF "its drawing area"
# The whole window: the menu bar and the drawing area less its scroll bars.
shot() {
  xwd -silent -root | convert xwd:- -crop "$((689 - 16))x$((463 - 16))+${win_x}+${win_y}" +repage "$1"
}
# Black pixels of the drawing area, below the bar: the lines and the
# turtle's triangle.
black() {
  shot "$work/shown.png"
  colour_count "$work/shown.png" 000000 -crop "+0+${bar}" +repage
}
wait_black() {
  local want=$1 n
  for _ in $(seq 100); do
    n=$(black)
    if [ "$want" = some ] && [ "$n" -gt 800 ]; then return 0; fi
    # The turtle at home, nothing else.
    if [ "$want" = none ] && [ "$n" -lt 100 ]; then return 0; fi
    sleep 0.05
  done
  fail "expected $want black pixels in the drawing area, found $n"
}
# A five-pointed star, a pause at each point so that each is reached.
draw() {
  local args=(mousemove --window "$window" 340 $((bar + 60)) mousedown 1)
  for point in "410 260" "230 140" "450 140" "270 260" "340 60"; do
    read -r x y <<<"$point"
    args+=(sleep 0.05 mousemove --window "$window" "$x" $((bar + y)))
  done
  xdotool "${args[@]}" sleep 0.05 mouseup 1
}
# The question box, found by its caption.
question() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name '^Confirm$' 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  fail "no question box showed"
}
no_question() {
  for _ in $(seq 20); do
    [ -z "$(xdotool search --onlyvisible --name '^Confirm$' 2>/dev/null || true)" ] && return 0
    sleep 0.05
  done
  fail "the question box stayed"
}

draw
wait_black some
echo "e2e: dragging with the left button drew"
[ -z "$screenshot_out" ] || { shot "$work/sketch.png"; cp "$work/sketch.png" "$screenshot_out"; }

# File > New: the menu opens with a click on the bar, N chooses New.
xdotool mousemove --window "$window" 18 $((bar / 2)) click 1
sleep 0.3
xdotool key n
wait_black none
echo "e2e: File > New cleared the drawing"

draw
wait_black some
xdotool mousemove --window "$window" 300 $((bar + 300)) click 1
xdotool key ctrl+q
box=$(question)
xdotool windowfocus --sync "$box" key Escape
no_question
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after No"
[ "$(black)" -gt 800 ] || fail "the drawing went after No"
echo "e2e: Ctrl+Q asked \"Discard the drawing?\" and No kept the drawing"

# A menu opened with the mouse and closed with Esc leaves the bar holding
# the keys; Ctrl+Q still asks.
xdotool mousemove --window "$window" 18 $((bar / 2)) click 1
sleep 0.3
xdotool key Escape
sleep 0.2
xdotool key ctrl+q
box=$(question)
xdotool windowfocus --sync "$box" key Escape
no_question
echo "e2e: Ctrl+Q works after Esc closed a menu"

close_window
box=$(question)
xdotool windowfocus --sync "$box" key Return
expect_end "Yes to the question at the close button"
echo "e2e: ok"
