#!/usr/bin/env bash
# Installs what is missing, builds the GCC presets and the clang one, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play test
for preset in release asan clang; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
