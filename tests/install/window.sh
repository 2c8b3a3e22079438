#!/usr/bin/env bash
# Opens the game's window on a virtual display with a window manager, drives it through a pipe and
# looks at it from outside: its icon, F11 and Alt+Enter switching the full screen, the size and full
# screen kept in the data folder for the next start, and a kept size too large for the screen.
#   tests/install/window.sh PROGRAM   (runs itself again on a virtual display of its own)
set -euo pipefail
program=$1
if [ -z "${PEMMY_WINDOW_DISPLAY:-}" ]; then
  for tool in Xvfb xprop xwininfo openbox; do
    command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
  done
  exec env PEMMY_WINDOW_DISPLAY=1 bash "$(dirname "$0")/../support/virtual-display.sh" bash "$0" "$@"
fi
work=$(mktemp -d)
openbox >/dev/null 2>&1 & wm=$!
trap 'kill $wm ${game:-} 2>/dev/null; rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data"
fail() { echo "$*"; cat "$work/out" 2>/dev/null; exit 1; }

# Waits up to 30 s for a check to hold.
until_true() {
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  return 1
}
# One start: the program reads its script from a pipe that this script writes, a line at a time
# (opened for reading too, so that the open does not wait for the game).
start() {
  rm -f "$work/script"; mkfifo "$work/script"
  exec 3<>"$work/script"
  SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$program" --data-dir "$data" --script "$work/script" >"$work/out" 2>&1 3<&- &
  game=$!
  echo "frames 2" >&3
  until_true found || fail "no window named Pemmy"
}
# The window as it is now (the renderer may make it again as it opens).
found() {
  id=$(xwininfo -root -tree 2>/dev/null | awk '/"Pemmy"/ && !id {id = $1} END {print id}')
  [ -n "$id" ]
}
send() { echo "$1" >&3; }
finish() { exec 3>&-; wait $game || fail "the game ended with $?"; }
size() { found && xwininfo -id "$id" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
expect_size() { until_true is_size "$1" || fail "the window is $(size), not $1 ($2)"; }
is_size() { [ "$(size)" = "$1" ]; }
has_icon() { found && xprop -id "$id" _NET_WM_ICON 2>/dev/null | grep -q "Icon (64 x 64)"; }
# The window with the window manager's frame around it lies within the screen (1024x768).
on_screen() {
  found || return 1
  local extents
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  [ -n "$extents" ] || return 1
  xwininfo -id "$id" 2>/dev/null | awk -v e="$extents" '
    /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
    END {split(e, f, ","); exit !(f[3] > 0 && x - f[1] >= 0 && y - f[3] >= 0 && x + w + f[2] <= 1024 && y + h + f[4] <= 768)}'
}
geometry() { found && xwininfo -id "$id" | grep -E "Absolute|Width|Height" | tr -s ' \n' ' '; xprop -id "$id" _NET_FRAME_EXTENTS; }
is_fullscreen() { found && xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }

# A window opened while the window manager starts may wait for it for ever (as on any desktop).
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
until_true wm_ready || fail "the window manager did not start"

# A size kept on a larger screen: the whole window, its frame too, opens on this one.
echo '{"width":4000,"height":3000,"fullscreen":false}' >"$data/window.json"
start
until_true on_screen || fail "the window is not within the screen: $(geometry)"
finish

echo '{"width":640,"height":400,"fullscreen":false}' >"$data/window.json"
start
until_true has_icon || fail "the window has no icon of its own: $(xwininfo -root -tree | grep -i pemmy; xprop -id "$id" | head -c 600)"
expect_size 640x400 "the kept size"
send "key f11"
expect_size 1024x768 "after F11"
until_true is_fullscreen || fail "not on the full screen after F11"
send "key alt+enter"
expect_size 640x400 "after Alt+Enter"
send "key f11"
finish
grep -q '"fullscreen":true' "$data/window.json" || fail "the full screen was not kept: $(cat "$data/window.json")"
grep -q '"height":400' "$data/window.json" && grep -q '"width":640' "$data/window.json" ||
  fail "the window's own size was not kept: $(cat "$data/window.json")"

start
expect_size 1024x768 "the kept full screen"
send "key f11"
expect_size 640x400 "the window's kept size, out of the full screen"
finish
grep -q '"fullscreen":false' "$data/window.json" || fail "the window was not kept: $(cat "$data/window.json")"
echo "the window has its icon, switches to the full screen and back, keeps both, and opens within the screen"
