#!/usr/bin/env bash
# End-to-end test of the garden example in a real X server: start it, wait
# for the flowers, click with a real X event, and expect garden.png beside
# the program, holding exactly what the window shows.
# Usage: garden.sh <garden> [png file for the window]
#   The docs' picture: tests/e2e/garden.sh build/default/examples/garden docs/garden.png
set -euo pipefail

program=${1:?usage: garden.sh <garden> [screenshot.png]}
screenshot_out=${2:-}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xserver.sh
source "$here/xserver.sh" xdotool xwd convert compare identify

# The program saves beside itself: a copy in the scratch folder keeps the
# build's folder clean.
mkdir "$work/bin"
cp "$program" "$work/bin/garden"
saved="$work/bin/garden.png"

# The sky's colour, $F0FFF8, at a corner of the drawing area.
start_shown "$work/bin/garden" Garden 5 5 F8FFF0 "its sky"
# The drawing area less its two 16-pixel scroll bars.
client_w=$((689 - 16))
client_h=$((463 - 16))
shot() {
  xwd -silent -root | convert xwd:- -crop "${client_w}x${client_h}+${win_x}+${win_y}" +repage "$1"
}

# The flowers are planted right after the first paint: wait for the
# first flower's red petals.
for _ in $(seq 100); do
  shot "$work/shown.png"
  [ "$(colour_count "$work/shown.png" E03030)" -gt 100 ] && break
  sleep 0.05
done

xdotool mousemove --window "$window" 300 150 click 1
for _ in $(seq 100); do
  [ -s "$saved" ] && break
  sleep 0.05
done
[ -s "$saved" ] || { cat "$work/program.log" >&2; fail "no garden.png beside the program after the click"; }
shot "$work/shown.png"
[ -z "$screenshot_out" ] || cp "$work/shown.png" "$screenshot_out"

# The picture is the screen's size, its origin at the centre; the view
# shows it from (origin - client size / 2 rounded up), as the component
# centres its scroll bars.
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}')
[ "$(identify -format '%w %h' "$saved")" = "$screen_w $screen_h" ] || fail "garden.png is not the screen's size"
off_x=$((screen_w / 2 + client_w / 2 - client_w))
off_y=$((screen_h / 2 + client_h / 2 - client_h))
convert "$saved" -crop "${client_w}x${client_h}+${off_x}+${off_y}" +repage "$work/part.png"
differ=$(compare -metric AE "$work/shown.png" "$work/part.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "$differ pixels of the window differ from garden.png"
echo "e2e: garden.png holds what the window shows"

end_by_closing
echo "e2e: ok"
