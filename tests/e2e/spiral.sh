#!/usr/bin/env bash
# End-to-end test of the spiral example in a real X server: the timer draws
# the red spiral step by step from the event loop, "Stop" holds it, "Go"
# lets it run on, and closing the window ends the program.
# Usage: spiral.sh <spiral> [png file for the finished window]
#   The docs' picture: tests/e2e/spiral.sh build/default/examples/spiral docs/spiral.png
set -euo pipefail

program=${1:?usage: spiral.sh <spiral> [screenshot.png]}
screenshot_out=${2:-}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xserver.sh
source "$here/xserver.sh" xdotool xwd convert

client_w=689
client_h=463
button_x=$((561 + 24 + 89 / 2)); button_y=$((96 + 41 / 2))

start_shown "$program" Spiral 5 5 FFFFFF "its white picture"
shot() {
  xwd -silent -root | convert xwd:- -crop "${client_w}x${client_h}+${win_x}+${win_y}" +repage "$1"
}
red_count() {
  shot "$work/shown.png"
  colour_count "$work/shown.png" FF0000
}

# The timer draws while nothing else happens.
first=$(red_count)
for _ in $(seq 50); do
  sleep 0.1
  now=$(red_count)
  [ "$now" -gt "$first" ] && break
done
[ "$now" -gt "$first" ] || fail "the spiral did not grow ($first red pixels, then $now)"
echo "e2e: the timer drew $first, then $now red pixels"

xdotool mousemove --window "$window" "$button_x" "$button_y" click 1
sleep 0.2
held=$(red_count)
sleep 0.4
[ "$(red_count)" -eq "$held" ] || fail "the spiral grew after Stop"
echo "e2e: Stop holds the spiral at $held red pixels"

xdotool mousemove --window "$window" "$button_x" "$button_y" click 1
for _ in $(seq 50); do
  sleep 0.1
  now=$(red_count)
  [ "$now" -gt "$held" ] && break
done
[ "$now" -gt "$held" ] || fail "the spiral did not grow after Go"
echo "e2e: Go lets it grow on ($now red pixels)"

if [ -n "$screenshot_out" ]; then
  # The whole spiral: 300 steps of 20 ms.
  last=-1
  while [ "$now" -ne "$last" ]; do
    last=$now
    sleep 1
    now=$(red_count)
  done
  cp "$work/shown.png" "$screenshot_out"
fi

end_by_closing
echo "e2e: ok"
