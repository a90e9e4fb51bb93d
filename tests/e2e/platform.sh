#!/usr/bin/env bash
# Which window system the program takes when it names none: with no
# display at all it says so and ends with status 1 (not Qt's abort); with
# a Wayland display that is not there and an X display that is, its window
# shows through X.
# Usage: platform.sh <turtledemo>
set -euo pipefail

program=${1:?usage: platform.sh <turtledemo>}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xserver.sh
source "$here/xserver.sh"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE timeout 10 "$program" \
  >"$work/none.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$work/none.log" >&2; fail "with no display the program ended with status $status, not 1"; }
grep -q "no display to show a window on" "$work/none.log" || { cat "$work/none.log" >&2; fail "with no display the program did not say why"; }
echo "e2e: with no display the program says so and ends with status 1"

unset QT_QPA_PLATFORM
export WAYLAND_DISPLAY=wayland-nowhere
start_shown "$program" Form1 100 100 FFFFFF "its white picture through X"
echo "e2e: with no Wayland compositor there, the window shows through X"
close_window
expect_end "closing the window"
echo "e2e: ok"
