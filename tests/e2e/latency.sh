#!/usr/bin/env bash
# End-to-end test of direct drawing in a real X server: a handler draws and
# then holds the event loop for 1.5 s without drawing. Its last line must
# show on the screen within a frame, while the handler still runs, after
# each of the program's scenarios. Then the X server stops for 200 ms while
# the program draws, and no drawing call may wait for it.
# Usage: latency.sh <latency program>
# Prints how long after its drawing the last line was seen, how long the
# first drawing calls after the first paint took, and the slowest drawing
# call while the server stopped.
set -euo pipefail

program=${1:?usage: latency.sh <latency program>}
# 200 ms unless LATENCY_BOUND_MS says otherwise (a build several times
# slower, under a sanitizer).
bound_ms=${LATENCY_BOUND_MS:-200}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xserver.sh
source "$here/xserver.sh" xdotool

# The drawing area fills client pixels (0, 0) to (300, 200), white; the
# blue line runs along y = 100; "Go" stands at (310, 20), 80 x 30.
# Starts a probe for colour $3 at client pixel ($1, $2) that gives up
# after $4 s, and waits until it polls. Sets probe_pid and probe_out.
start_probe() {
  probe_out="$work/probe-$1-$2.txt"
  python3 "$here/xprobe.py" paint Latency "$1" "$2" "$3" "$4" >"$probe_out" &
  probe_pid=$!
  until grep -qx ready "$probe_out"; do
    kill -0 "$probe_pid" 2>/dev/null || fail "the window probe did not start"
    sleep 0.01
  done
}

# Runs the program with LATENCY_SCENARIO=$1 and checks that the blue line
# shows while its handler still runs.
run_scenario() {
  start_probe 150 150 FFFFFF 10
  LATENCY_SCENARIO=$1 setsid "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  wait "$probe_pid" || { cat "$work/program.log" >&2; fail "$1: the drawing area was never painted white"; }
  # The probe's answer: the window's id and the time it saw the colour.
  read -r window _ < <(sed -n 2p "$probe_out")

  start_probe 150 100 0000FF 1.2
  xdotool mousemove --window "$window" 350 35 click 1
  wait "$probe_pid" || fail "$1: the blue line did not show while the handler ran"
  read -r _ seen_ns < <(sed -n 2p "$probe_out")
  drawn_ns=$(awk '$1 == "drawn" {print $2}' "$work/program.log")
  [ -n "$drawn_ns" ] || fail "$1: the program did not report its drawing"
  latency_ms=$(((seen_ns - drawn_ns) / 1000000))
  echo "e2e: $1: the blue line showed $latency_ms ms after it was drawn, the handler still running"
  echo "e2e: $1: the slowest of the first two drawing calls took $(awk '$1 == "first" {print $2}' "$work/program.log") us"
  # The handler holds the loop for 1.5 s after drawing. Drawing shows within
  # a frame (16 ms); the bound leaves room for a busy machine and is still
  # far below the handler's time.
  [ "$latency_ms" -lt "$bound_ms" ] || fail "$1: the blue line showed only after $latency_ms ms"

  expect_end "$1: the blue line showing" 5000
}

# The X server stops for 200 ms while the program draws, its presenting
# thread waiting for the server's answer meanwhile. Qt's own drawing waits
# for the server only where it shares image memory with it, so that is
# turned off here: any wait left on the GUI thread would be one on behalf
# of the presenting thread.
run_stall() {
  start_probe 150 150 FFFFFF 10
  QT_XCB_NO_MITSHM=1 LATENCY_SCENARIO=stall setsid "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  wait "$probe_pid" || { cat "$work/program.log" >&2; fail "stall: the drawing area was never painted white"; }
  read -r window _ < <(sed -n 2p "$probe_out")
  xdotool mousemove --window "$window" 350 35 click 1
  local since_ms
  since_ms=$(now_ms)
  until grep -qx drawing "$work/program.log"; do
    [ $(($(now_ms) - since_ms)) -lt 5000 ] || fail "stall: the program did not start drawing"
    sleep 0.01
  done
  sleep 0.5
  kill -STOP "$xvfb_pid"
  sleep 0.2
  kill -CONT "$xvfb_pid"
  expect_end "stall: drawing while the X server stopped" 5000
  local slowest_us
  slowest_us=$(awk '$1 == "slowest" {print $2}' "$work/program.log")
  [ -n "$slowest_us" ] || fail "stall: the program did not report its drawing"
  echo "e2e: stall: the slowest drawing call took $slowest_us us while the X server stopped for 200 ms"
  [ "$slowest_us" -lt 100000 ] || fail "stall: a drawing call waited $slowest_us us for the stopped X server"
}

for scenario in pair burst move; do
  run_scenario "$scenario"
done
run_stall
echo "e2e: ok"
