#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pemmy
exec build/release/pemmy "$@"
