#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the first-start script with the installed
# program, from another folder, in strict mode. Then, with one installed library removed, the same
# run must fail: the program reads its installed files, not the source tree.
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ "$("$work/prefix/games/pemmy" --version)" = "pemmy $(sed -n 's/^project(pemmy VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")" ] ||
  { echo "the installed program does not print its version"; exit 1; }
[ -f "$work/prefix/share/man/man6/pemmy.6.gz" ] || { echo "no manual page installed"; exit 1; }
mkdir "$work/elsewhere"
cd "$work/elsewhere"
play() { "$work/prefix/games/pemmy" --headless --strict --data-dir "$work/data-$1" --script "$source/tests/shell/first-start.script"; }
out=$(play 1 2>&1) || { echo "installed run failed:"; echo "$out"; exit 1; }
grep -q '"module":"Welcome"' <<<"$out" || { echo "the title screen was not reached:"; echo "$out"; exit 1; }
rm "$work"/prefix/share/pemmy/assets/Welcome/*.lib
out=$(play 2 2>&1) || true
if grep -q '"module":"Welcome"' <<<"$out"; then
  echo "the installed program read a library that is not installed"; exit 1
fi
echo "installed program plays from $work/prefix"
