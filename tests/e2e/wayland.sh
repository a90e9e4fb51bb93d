#!/usr/bin/env bash
# End-to-end test on a Wayland compositor (sway, headless) through Qt's
# wayland platform, as an unprivileged user: the demonstration program
# draws its figure when "Los" is clicked and ends on "Exit"; the sketch
# example draws under the pointer and saves the drawing through its
# file dialog, typed into with a virtual keyboard.
# Usage: wayland.sh <turtledemo> <sketch> [png file for the demo's screen]
set -euo pipefail

demo=${1:?usage: wayland.sh <turtledemo> <sketch> [screenshot.png]}
sketch=${2:?usage: wayland.sh <turtledemo> <sketch> [screenshot.png]}
screenshot_out=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "e2e: FAIL: $*" >&2
  exit 1
}
for tool in sway swaymsg wtype grim convert python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -e "$(dirname "$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins/x)")/platforms/libqwayland-generic.so" ] ||
  ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  fail "Qt's wayland platform is not installed (package qt6-wayland)"

# Compositors refuse to run as root: as root, the test runs as a user of
# its own, made here once.
user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  user=turtle-e2e
  id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
fi
as_user() {
  if [ "$(id -un)" = "$user" ]; then "$@"; else runuser -u "$user" -- "$@"; fi
}

work=$(mktemp -d)
chmod 755 "$work"
runtime=$work/runtime
mkdir -m 700 "$runtime" "$work/out"
chown "$user" "$runtime" "$work/out"
cleanup() {
  [ -n "${sway_pid:-}" ] && kill "$sway_pid" 2>/dev/null || true
  pkill -u "$user" -f "$work/" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The programs where the user may run them.
cp "$demo" "$work/turtledemo"
cp "$sketch" "$work/sketch"
cp "$here/wlpointer.py" "$work/"
chmod 755 "$work"/turtledemo "$work"/sketch

cat >"$work/sway.conf" <<'EOF'
output HEADLESS-1 resolution 1280x1024 position 0 0
default_border none
default_floating_border none
for_window [app_id=".*"] floating enable
EOF
base=(env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8)
# The sanitizers' settings reach the programs; their leak check passes over
# what the system's font and message-bus libraries keep for the life of the
# process, as the X tests' does.
printf 'leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libwayland-client.so\n' >"$work/lsan.supp"
chmod 644 "$work/lsan.supp"
base+=(LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}")
for name in ASAN_OPTIONS UBSAN_OPTIONS TSAN_OPTIONS; do
  [ -n "${!name:-}" ] && base+=("$name=${!name}")
done
as_user "${base[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 100); do
  ls "$runtime"/sway-ipc.*.sock >/dev/null 2>&1 && [ -S "$runtime/wayland-1" ] && break
  kill -0 "$sway_pid" 2>/dev/null || { cat "$work/sway.log" >&2; fail "sway did not start"; }
  sleep 0.05
done
ls "$runtime"/sway-ipc.*.sock >/dev/null 2>&1 || { cat "$work/sway.log" >&2; fail "sway made no socket"; }
session=("${base[@]}" WAYLAND_DISPLAY=wayland-1 SWAYSOCK="$(ls "$runtime"/sway-ipc.*.sock)")
run() { as_user "${session[@]}" "$@"; }

# Starts `program` (Qt's wayland platform, no X) and waits for its window
# of title `title`; sets program_pid, win_x and win_y.
start() {
  local program=$1 title=$2 rect
  run QT_QPA_PLATFORM=wayland "$work/$program" >"$work/$program.log" 2>&1 &
  program_pid=$!
  for _ in $(seq 100); do
    rect=$(run swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("name") == sys.argv[1] and n.get("pid"):
        r = n["rect"]; print(r["x"], r["y"]); sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []): walk(c)
walk(json.load(sys.stdin))' "$title" || true)
    [ -n "$rect" ] && break
    kill -0 "$program_pid" 2>/dev/null || { cat "$work/$program.log" >&2; fail "$program ended at start"; }
    sleep 0.05
  done
  [ -n "$rect" ] || { cat "$work/$program.log" >&2; fail "no window titled $title showed"; }
  read -r win_x win_y <<<"$rect"
  sleep 0.3
}
pointer() { run python3 "$work/wlpointer.py" 1280 1024 "$@"; }
# Pixels of colour RRGGBB in the client rectangle W x H of the window.
count() {
  local colour=$1 w=$2 h=$3
  run grim "$work/out/screen.png"
  convert "$work/out/screen.png" -crop "${w}x${h}+${win_x}+${win_y}" +repage -depth 8 \
    -format %c histogram:info:- | awk -v want="#$colour" 'index($3, want) == 1 { n += $1 } END { print n + 0 }'
}
expect_end() {
  local status=0
  for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.02; done
  kill -0 "$program_pid" 2>/dev/null && fail "the program still runs 2 s after $1"
  wait "$program_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status after $1"
}

# The demonstration program: "Los" draws the red figure, "Exit" ends it.
start turtledemo Form1
[ "$(count FF0000 689 463)" -eq 0 ] || fail "red before Los"
pointer "move:$((win_x + 561 + 24 + 44)):$((win_y + 96 + 20))" pause:50 down pause:50 up
red=0
for _ in $(seq 50); do
  red=$(count FF0000 689 463)
  [ "$red" -gt 300 ] && break
  sleep 0.05
done
[ "$red" -gt 300 ] || fail "Los drew $red red pixels"
echo "e2e: on Wayland, Los drew the figure ($red red pixels)"
[ -z "$screenshot_out" ] || cp "$work/out/screen.png" "$screenshot_out"
pointer "move:$((win_x + 561 + 24 + 44)):$((win_y + 168 + 20))" pause:50 down pause:50 up
expect_end '"Exit"'
echo "e2e: on Wayland, Exit ended the program"

# The sketch example: a drag draws under the pointer, File > Save
# picture... writes it where the dialog is told.
start sketch Sketch
bar=20
black_before=$(count 000000 673 447)
steps=("move:$((win_x + 100)):$((win_y + bar + 100))" pause:50 down)
for i in $(seq 1 20); do steps+=("move:$((win_x + 100 + i * 10)):$((win_y + bar + 100 + i * 5))" pause:10); done
pointer "${steps[@]}" up
black=0
for _ in $(seq 50); do
  black=$(count 000000 673 447)
  [ "$black" -gt $((black_before + 150)) ] && break
  sleep 0.05
done
[ "$black" -gt $((black_before + 150)) ] || fail "the drag drew $black black pixels, $black_before before"
echo "e2e: on Wayland, a drag drew under the pointer ($black black pixels)"
# Alt+F opens the menu, S its Save picture... item; the file dialog is a
# window of its own, typed into once it shows.
windows() {
  run swaymsg -t get_tree | python3 -c '
import json, sys
count = 0
def walk(n):
    global count
    if n.get("pid"): count += 1
    for c in n.get("nodes", []) + n.get("floating_nodes", []): walk(c)
walk(json.load(sys.stdin)); print(count)'
}
run wtype -s 200 -M alt -k f -m alt -s 300 -k s
for _ in $(seq 100); do [ "$(windows)" -ge 2 ] && break; sleep 0.05; done
[ "$(windows)" -ge 2 ] || { cat "$work/sketch.log" >&2; fail "Save picture... showed no file dialog"; }
sleep 0.5
# One virtual keyboard for the name and the Enter that ends it.
run wtype -s 200 "$work/out/drawing.png" -s 200 -k Return
for _ in $(seq 100); do [ -s "$work/out/drawing.png" ] && break; sleep 0.05; done
[ -s "$work/out/drawing.png" ] || { cat "$work/sketch.log" >&2; fail "the drawing was not saved"; }
saved=$(convert "$work/out/drawing.png" -depth 8 -format %c histogram:info:- |
  awk 'index($3, "#000000") == 1 { n += $1 } END { print n + 0 }')
[ "$saved" -gt 150 ] || fail "the saved drawing holds $saved black pixels"
echo "e2e: on Wayland, File > Save picture wrote the drawing ($saved black pixels)"
run wtype -s 200 -M ctrl -k q -m ctrl
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$program_pid" 2>/dev/null; then
  # The drawing asks first: Yes.
  run wtype -s 200 -k Return
fi
expect_end "Ctrl+Q"
echo "e2e: ok"
