#!/usr/bin/env bash
# End-to-end test of the demonstration program in a real X server: start
# it, click "Los" with real X events, find the red figure on the screen
# where it belongs, click "Exit" and expect the program to end with status 0
# within two seconds; then start it again and close its window instead,
# and once more and have another client destroy its window.
# Usage: run.sh <turtledemo> [png file for the window after "Los"]
#   The README's picture: tests/e2e/run.sh build/default/demo/turtledemo docs/screenshot.png
# Prints the time to the first painted window and the peak memory of the run.
set -euo pipefail

program=${1:?usage: run.sh <turtledemo> [screenshot.png]}
screenshot_out=${2:-}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xserver.sh
source "$here/xserver.sh" xdotool xwd convert /usr/bin/time

# Window layout (client pixels of Form1, from the stored definition):
# Turtle1 at 0,0 with its world origin at (273, 221); Button1 "Los" and
# Button2 "Exit" in Panel1 at 561,0.
origin_x=273
origin_y=221
los_x=$((561 + 24 + 89 / 2)); los_y=$((96 + 41 / 2))
exit_x=$((561 + 24 + 89 / 2)); exit_y=$((168 + 41 / 2))
client_w=689
client_h=463

# Starts the program under /usr/bin/time and waits for its first paint:
# the drawing area shows its white picture. Sets window, program_pid and
# paint_ms. The probe polls from before the program starts, so its own
# start-up is not counted.
start_program() {
  coproc probe { exec python3 "$here/xprobe.py" paint Form1 100 100 FFFFFF 10; }
  local ready painted_ns start_ns
  read -r -u "${probe[0]}" ready || fail "the window probe did not start"
  [ "$ready" = ready ] || fail "the window probe said: $ready"

  start_ns=$(date +%s%N)
  setsid /usr/bin/time -v -o "$work/time.txt" "$program" >"$work/program.log" 2>&1 &
  program_pid=$!

  read -r -u "${probe[0]}" window painted_ns ||
    { cat "$work/program.log" >&2; fail "the drawing area of a window named Form1 was never painted white"; }
  paint_ms=$(((painted_ns - start_ns) / 1000000))
}

start_program
echo "e2e: first painted window after $paint_ms ms"

xdotool mousemove --window "$window" "$los_x" "$los_y" click 1

# Where the window's client area lies on the screen.
geometry=$(xwininfo -id "$window")
win_x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$geometry")
win_y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$geometry")
win_w=$(awk '/Width:/ {print $NF}' <<<"$geometry")
win_h=$(awk '/Height:/ {print $NF}' <<<"$geometry")
[ "$win_w" -eq "$client_w" ] && [ "$win_h" -eq "$client_h" ] ||
  fail "window client area is ${win_w}x${win_h}, expected ${client_w}x${client_h}"
# With no window manager to add a frame, the window stands where the
# definition puts it.
[ "$win_x" -eq 304 ] && [ "$win_y" -eq 107 ] || fail "window at ${win_x},${win_y}, expected 304,107"

# The red pixels of the window, from a screenshot of the whole screen, as
# "x y" in client coordinates. The figure shows within a frame of the click.
red_pixels() {
  xwd -silent -root | convert xwd:- -crop "${client_w}x${client_h}+${win_x}+${win_y}" +repage \
    -depth 8 txt:- | awk -F'[,: ]+' '/#FF0000/ {print $1, $2}'
}
for _ in $(seq 100); do
  red_pixels >"$work/red.txt"
  [ "$(wc -l <"$work/red.txt")" -ge 370 ] && break
  sleep 0.02
done

if [ -n "$screenshot_out" ]; then
  xwd -silent -root | convert xwd:- -crop "${client_w}x${client_h}+${win_x}+${win_y}" +repage "$screenshot_out"
fi

# The figure in window pixels: world (x, y) shows at (origin_x + x,
# origin_y - y). The base line runs at world y = -200 from x = -200 to 100,
# its middle third replaced by the peak at world (-50, -113.4); the turtle's
# red cursor, 12 pixels, stands at the end facing right.
base_y=$((origin_y + 200))
left=$((origin_x - 200)); right=$((origin_x + 100))
peak_x=$((origin_x - 50)); peak_y=$((origin_y + 113))
red_count=$(wc -l <"$work/red.txt")
read -r min_x max_x min_y max_y < <(awk 'NR == 1 {a = $1; b = $1; c = $2; d = $2}
  {if ($1 < a) a = $1; if ($1 > b) b = $1; if ($2 < c) c = $2; if ($2 > d) d = $2}
  END {print a + 0, b + 0, c + 0, d + 0}' "$work/red.txt")
echo "e2e: $red_count red pixels within x $min_x..$max_x, y $min_y..$max_y"
[ "$red_count" -ge 370 ] || fail "only $red_count red pixels after Los"
[ "$min_x" -eq "$left" ] || fail "figure starts at x $min_x, expected $left"
[ "$min_y" -eq "$peak_y" ] || fail "figure's peak at y $min_y, expected $peak_y"
[ "$max_x" -le $((right + 12)) ] || fail "red pixels right of the figure (x $max_x)"
[ "$max_y" -le $((base_y + 12)) ] || fail "red pixels below the figure (y $max_y)"

is_red() { grep -qx "$1 $2" "$work/red.txt"; }
missing=$(awk -v y="$base_y" -v l="$left" -v r="$right" '
  $2 == y {seen[$1] = 1}
  END {n = 0; for (x = l; x < l + 100; x++) if (!seen[x]) n++
       for (x = r - 100; x < r; x++) if (!seen[x]) n++; print n}' "$work/red.txt")
[ "$missing" -eq 0 ] || fail "$missing pixels of the base line are not red"
is_red "$peak_x" "$peak_y" || fail "the peak ($peak_x, $peak_y) is not red"
for x in $((left + 110)) $((origin_x - 50)) $((right - 110)); do
  ! is_red "$x" "$base_y" || fail "the base line's middle third is drawn at x $x"
done

xdotool mousemove --window "$window" "$exit_x" "$exit_y" click 1
expect_end '"Exit"'
echo "e2e: peak memory $(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt") kB"

# The other way out: closing the window from outside, as a window manager
# does for the title bar's close button.
start_program
python3 "$here/xprobe.py" close "$window"
expect_end "closing the window"

# And another client destroying the window outright: the program ends as
# when the window closes.
start_program
xdotool windowclose "$window"
expect_end "another client destroyed its window"
echo "e2e: ok"
