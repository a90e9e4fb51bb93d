#!/usr/bin/env bash
# End-to-end test of the star example in a real X server: RunTurtle opens
# an 800 x 600 window captioned "Turtle", the red star filled yellow shows
# once the window has painted and stays, and closing the window ends the
# program.
# Usage: star.sh <star> [png file for the window]
#   The docs' picture: tests/e2e/star.sh build/default/examples/star docs/star.png
set -euo pipefail

program=${1:?usage: star.sh <star> [screenshot.png]}
screenshot_out=${2:-}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xserver.sh
source "$here/xserver.sh" xwd convert

start_shown "$program" Turtle 5 5 FFFFFF "its white picture"
geometry=$(xwininfo -id "$window")
w=$(awk '/Width:/ {print $NF}' <<<"$geometry")
h=$(awk '/Height:/ {print $NF}' <<<"$geometry")
[ "$w" -eq 800 ] && [ "$h" -eq 600 ] || fail "the window's client area is ${w}x${h}, not 800x600"

shot() {
  xwd -silent -root | convert xwd:- -crop "800x600+${win_x}+${win_y}" +repage "$1"
}
yellow=0
for _ in $(seq 50); do
  shot "$work/shown.png"
  yellow=$(colour_count "$work/shown.png" FFFF00)
  [ "$yellow" -gt 5000 ] && break
  sleep 0.1
done
red=$(colour_count "$work/shown.png" FF0000)
[ "$yellow" -gt 5000 ] || fail "the star's fill did not show ($yellow yellow pixels)"
[ "$red" -gt 3000 ] || fail "the star's red outline did not show ($red red pixels)"
echo "e2e: the star shows, $yellow yellow and $red red pixels"
# Still there a moment later: no paint erased it.
sleep 0.3
shot "$work/later.png"
[ "$(colour_count "$work/later.png" FFFF00)" -eq "$yellow" ] || fail "the star changed after it was drawn"
[ -z "$screenshot_out" ] || cp "$work/shown.png" "$screenshot_out"

end_by_closing
echo "e2e: ok"
