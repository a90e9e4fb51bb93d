#!/usr/bin/env bash
# The program leaves Qt's own options to Qt: with no display to reach,
# `-platform offscreen` still brings the window up, and the program runs
# until it is stopped; without the option it cannot start at all.
# Usage: qt-options.sh <path to turtledemo>
set -u
program=$1
run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 3 "$program" "$@" >/dev/null 2>&1; }

run -platform offscreen
status=$?
if [ $status -ne 124 ]; then
  echo "with -platform offscreen the program ended with status $status instead of running"
  exit 1
fi
run 2>/dev/null
status=$?
if [ $status -eq 124 ] || [ $status -eq 0 ]; then
  echo "without a display and without -platform the program did not fail (status $status)"
  exit 1
fi
echo "Qt's options reach Qt"
