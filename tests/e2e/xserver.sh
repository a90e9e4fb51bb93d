# Sourced by the end-to-end scripts: a scratch folder ($work), an X server
# of its own (Xvfb) with DISPLAY and Qt's settings pointing at it, and the
# clean-up of both, of the program ($program_pid, a process group) and of a
# probe coprocess, on every way out. Defines fail, now_ms, start_shown,
# close_window, expect_end and end_by_closing. The arguments of `source`
# name the tools the script needs beyond the X server's own.
for tool in Xvfb xwininfo python3 setsid "$@"; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is not installed" >&2; exit 1; }
done
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
xvfb_pid=
watchdog_pid=
program_pid=
cleanup() {
  # The program runs in a process group of its own (with /usr/bin/time
  # around it): end the whole group.
  if [ -n "$program_pid" ]; then
    kill -- "-$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  if [ -n "${probe_PID:-}" ]; then
    kill "$probe_PID" 2>/dev/null || true
  fi
  if [ -n "$watchdog_pid" ]; then
    kill "$watchdog_pid" 2>/dev/null || true
    wait "$watchdog_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

fail() {
  echo "e2e: FAIL: $*" >&2
  exit 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# A display of our own: Xvfb picks a free number and reports it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb reported no display"
# Should this script be killed outright, no trap runs: the watchdog still
# ends the X server (and with it the program) and removes the scratch files.
script_pid=$$
(while kill -0 "$script_pid" 2>/dev/null; do sleep 0.5; done; kill "$xvfb_pid"; rm -rf "$work") \
  </dev/null >/dev/null 2>&1 &
watchdog_pid=$!
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
# Qt wants a private runtime folder; the scratch folder keeps it off the machine.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY
# In a sanitizer build the leak check ends the program with status 1 over
# what the system's font and message-bus libraries keep for the life of the
# process (the test programs carry the same list).
printf 'leak:libfontconfig.so\nleak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Starts `program` in a process group of its own, its output in
# $work/program.log, and waits until its window, named `name`, shows
# `colour` at (x, y) of its client area, which tells that it is painted;
# `what` says what should have shown. Sets window, win_x and win_y, the
# window's id and its client area's place on the screen.
start_shown() {
  local program=$1 name=$2 x=$3 y=$4 colour=$5 what=$6 ready geometry
  coproc probe { exec python3 "$e2e_dir/xprobe.py" paint "$name" "$x" "$y" "$colour" 10; }
  read -r -u "${probe[0]}" ready || fail "the window probe did not start"
  [ "$ready" = ready ] || fail "the window probe said: $ready"
  setsid "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  read -r -u "${probe[0]}" window _ ||
    { cat "$work/program.log" >&2; fail "no window named $name showed $what"; }
  geometry=$(xwininfo -id "$window")
  win_x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$geometry")
  win_y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$geometry")
}

# Expects the program to end with status 0 within `limit_ms` (2000 unless
# given) of `what`.
expect_end() {
  local what=$1 limit_ms=${2:-2000} since_ms status=0
  since_ms=$(now_ms)
  while kill -0 "$program_pid" 2>/dev/null; do
    [ $(($(now_ms) - since_ms)) -lt "$limit_ms" ] || fail "the program still runs $limit_ms ms after $what"
    sleep 0.02
  done
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq 0 ] || { cat "$work/program.log" >&2; fail "the program ended with status $status after $what"; }
  echo "e2e: ended $(($(now_ms) - since_ms)) ms after $what, status 0"
}

# How many pixels of a picture have the colour RRGGBB, from its histogram
# (a listing of every pixel as text takes a second a screenshot, long
# enough for a timer's drawing to run ahead of the test).
# Usage: colour_count FILE RRGGBB [convert options before the count]
colour_count() {
  local file=$1 colour=$2
  shift 2
  convert "$file" "$@" -depth 8 -format %c histogram:info:- |
    awk -v want="#$colour" 'index($3, want) == 1 { n += $1 } END { print n + 0 }'
}

# Asks the program's window to close, as its close button does.
close_window() { python3 "$e2e_dir/xprobe.py" close "$window"; }

# Closes the program's window and expects the program to end.
end_by_closing() {
  close_window
  expect_end "closing the window"
}
