#!/usr/bin/env bash
# Makes the software-centre screenshots again with the game's headless screenshot command, from a
# new player's first start: the title screen, the daily spin wheel, the level map and level 6.
#   packaging/screenshots/make.sh [PROGRAM]   (build/release/pemmy when not given)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../../build/release/pemmy}")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$program" --headless --strict --seed 1 --data-dir "$data" >/dev/null <<SCRIPT
clock 1700000000000
wait-for start2 200
tap start2
wait-for BtnPlay 200
frames 10
screenshot $here/title.png
tap BtnPlay
wait-for btnCollect 200
tap btnCollect
wait-for btnStart 200
frames 30
screenshot $here/wheel.png
tap-at 715 433
frames 30
screenshot $here/map.png
tap Step2
wait-for btnStart 400
tap btnStart
wait-for hint.hint h_props 600
frames 5
screenshot $here/level.png
SCRIPT
