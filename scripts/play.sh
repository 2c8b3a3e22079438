#!/usr/bin/env bash
# Installs what is missing of what playing needs, builds the game (no tests) and opens it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
cmake --preset play >/dev/null
cmake --build --preset play --target pemmy
exec build/play/pemmy "$@"
