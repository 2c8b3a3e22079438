#!/usr/bin/env bash
# Installs the build into a player's own ~/.local, plays once, starts afresh as the README tells a
# grown-up to (its rm line, as written), and plays the first start again with the source tree out of
# reach: the installed game keeps its files apart from her progress and reads only its own.
#   tests/install/start-afresh.sh BUILD SOURCE
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
cmake --install "$build" --prefix "$home/.local" >/dev/null
cp "$source/tests/shell/first-start.script" "$work/first-start.script"
game() { env -i HOME="$home" PATH=/usr/bin:/bin "$home/.local/games/pemmy" --headless --strict --script "$work/first-start.script"; }
out=$(game 2>&1) || { echo "the installed game did not play:"; echo "$out"; exit 1; }
[ -f "$home/.local/share/pemmy/Spinnet004.sqlite" ] || { echo "no progress kept in ~/.local/share/pemmy"; exit 1; }

afresh=$(grep -o 'rm -r ~/.local/share/pemmy ~/.local/state/pemmy' "$source/README.md") ||
  { echo "the README tells no way to start afresh"; exit 1; }
(export HOME=$home; eval "$afresh")
[ ! -e "$home/.local/share/pemmy" ] || { echo "the progress is still there"; exit 1; }

# A mount of its own over the source tree, where the system lets a user make one.
hide=()
if unshare -rm true 2>/dev/null; then
  hide=(unshare -rm bash -c 'mount -t tmpfs none "$0" && exec "$@"' "$source")
else
  echo "no mount namespace here: the source tree stays in reach"
fi
out=$("${hide[@]}" env -i HOME="$home" PATH=/usr/bin:/bin "$home/.local/games/pemmy" --headless --strict \
        --script "$work/first-start.script" 2>&1) || { echo "started afresh, the installed game did not play:"; echo "$out"; exit 1; }
grep -q '"module":"Welcome"' <<<"$out" || { echo "started afresh, the title screen was not reached:"; echo "$out"; exit 1; }
[ -z "$(ls "$home/.local/share/pemmy" | grep -v -e '^Spinnet' -e '^pemmy.lock$' -e '^notifications.json$')" ] ||
  { echo "the progress folder holds more than progress: $(ls "$home/.local/share/pemmy")"; exit 1; }
echo "an install in ~/.local starts afresh and plays from its own files"
