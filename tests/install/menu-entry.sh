#!/usr/bin/env bash
# Installs the build into a player's own ~/.local (in a temporary home whose name holds a space and
# a %, which the entry would take for a field code unescaped), whose games folder is not on the PATH,
# and starts the game as the desktop's menu would: the Exec line of the installed entry, with the
# player's HOME and no XDG folders set, on a virtual display. The window opens, the progress goes to
# ~/.local/share/pemmy, and the game ends when asked to.
#   tests/install/menu-entry.sh BUILD   (runs itself again on a virtual display of its own)
set -euo pipefail
build=$1
if [ -z "${PEMMY_MENU_DISPLAY:-}" ]; then
  for tool in Xvfb xwininfo desktop-file-validate; do
    command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
  done
  exec env PEMMY_MENU_DISPLAY=1 bash "$(dirname "$0")/../support/virtual-display.sh" bash "$0" "$@"
fi
work=$(mktemp -d)
trap '[ -z "${game:-}" ] || kill $game 2>/dev/null; rm -rf "$work"' EXIT
home="$work/a player at 100%"
cmake --install "$build" --prefix "$home/.local" >/dev/null
entry=$home/.local/share/applications/pemmy.desktop
desktop-file-validate "$entry" || { echo "the installed entry does not pass the checks"; exit 1; }
exec_line=$(sed -n 's/^Exec=//p' "$entry")
# The entry's own escapes (a doubled \ and a doubled %), then its quoting, which is the shell's
# double quoting.
unescaped=${exec_line//\\\\/\\}
eval "set -- ${unescaped//%%/%}"
[ $# = 1 ] && [ "$1" = "$home/.local/games/pemmy" ] || { echo "the entry starts \"$exec_line\""; exit 1; }

cd "$work"
# The display libraries keep what they allocate to the end; their leaks are not the game's.
env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=0 "$@" >"$work/out" 2>&1 &
game=$!
window() { [ "$(xwininfo -root -tree 2>/dev/null | grep -c '"Pemmy"')" -gt 0 ]; }
for _ in $(seq 300); do window && [ -d "$home/.local/share/pemmy" ] && break; sleep 0.1; done
window || { echo "no window named Pemmy opened from the menu entry:"; cat "$work/out"; exit 1; }
[ -d "$home/.local/share/pemmy" ] || { echo "no data folder in ~/.local/share/pemmy:"; cat "$work/out"; exit 1; }
kill -TERM $game
code=0; wait $game || code=$?
game=""
[ $code = 0 ] || { echo "asked to end, the game ended with $code:"; cat "$work/out"; exit 1; }
echo "the menu entry of an install in ~/.local starts the game"
