#!/usr/bin/env bash
# Starts the window build as the desktop's menu would (no terminal to read) where it cannot start:
# settings it cannot read, no game files, a lock that is no file. Each time a box named Pemmy says
# why, and the same reason goes to standard error.
#   tests/install/start-failures.sh PROGRAM   (runs itself again under xvfb-run)
set -euo pipefail
program=$1
if [ -z "${PEMMY_FAILURE_DISPLAY:-}" ]; then
  for tool in xvfb-run xwininfo; do
    command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
  done
  exec env PEMMY_FAILURE_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
work=$(mktemp -d)
trap '[ -z "${game:-}" ] || kill $game 2>/dev/null; rm -rf "$work"' EXIT
boxed() { xwininfo -root -tree 2>/dev/null | grep -q '"Pemmy"'; }
# One start that cannot go on: its box must open and wait for the grown-up, who reads the reason.
refused() {
  local says=$1; shift
  SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$program" "$@" >"$work/out" 2>&1 &
  game=$!
  # The reason goes to standard error before the box opens.
  told() { grep -qF "$says" "$work/out"; }
  for _ in $(seq 100); do told && boxed && break; kill -0 $game 2>/dev/null || break; sleep 0.1; done
  told || { echo "standard error does not say \"$says\":"; cat "$work/out"; exit 1; }
  boxed && kill -0 $game 2>/dev/null || { echo "no box says why the game cannot start ($says):"; cat "$work/out"; exit 1; }
  kill -KILL $game; wait $game 2>/dev/null || true
  game=""
  for _ in $(seq 50); do boxed || break; sleep 0.1; done
}
mkdir -p "$work/data-lock" "$work/no-files"
ln -s "$work/elsewhere" "$work/data-lock/pemmy.lock"
refused "settings file $work/missing.json: cannot be read" --data-dir "$work/data-settings" --settings "$work/missing.json"
refused "cannot start: $work/no-files" --data-dir "$work/data-files" --assets "$work/no-files"
refused "of the data folder is a symbolic link, not a file" --data-dir "$work/data-lock"
echo "each start that cannot go on says why in a box"
