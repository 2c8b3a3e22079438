#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the first-start script with the installed
# program, from another folder, in strict mode. Then, with one installed library removed, the same
# run must fail: the program reads its installed files, not the source tree. The program links no
# SDL library: its window module, in the private folder under the prefix, draws a screenshot and,
# on a virtual display, opens the window; without it the window is refused with exit 1.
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
if readelf -d "$work/prefix/games/pemmy" | grep -q 'NEEDED.*SDL'; then
  echo "the installed program links SDL itself:"; readelf -d "$work/prefix/games/pemmy" | grep NEEDED; exit 1
fi
module=$work/prefix/lib/games/pemmy/pemmy-window.so
[ -f "$module" ] || { echo "no window module installed"; exit 1; }
printf 'frames 2\nscreenshot %s\n' "$work/shot.png" >"$work/shot.script"
out=$("$work/prefix/games/pemmy" --headless --data-dir "$work/data-shot" --script "$work/shot.script" 2>&1) &&
  [ -s "$work/shot.png" ] || { echo "the installed program draws no screenshot:"; echo "$out"; exit 1; }
if command -v Xvfb >/dev/null; then
  printf 'frames 2\nscreenshot %s\n' "$work/window.png" >"$work/window.script"
  # The display libraries keep what they allocate to the end; their leaks are not the game's.
  out=$(bash "$source/tests/support/virtual-display.sh" env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$work/prefix/games/pemmy" \
          --data-dir "$work/data-window" --script "$work/window.script" 2>&1) && [ -s "$work/window.png" ] ||
    { echo "the installed program does not play in its window:"; echo "$out"; exit 1; }
fi
mv "$module" "$work/module.so"
code=0; out=$(env -u DISPLAY "$work/prefix/games/pemmy" --data-dir "$work/data-shot" 2>&1) || code=$?
[ $code = 1 ] && grep -q "the window module $module is missing" <<<"$out" ||
  { echo "without its module the installed program ends with $code:"; echo "$out"; exit 1; }
mv "$work/module.so" "$module"
rm "$work"/prefix/share/games/pemmy/assets/Welcome/*.lib
out=$(play 2 2>&1) || true
if grep -q '"module":"Welcome"' <<<"$out"; then
  echo "the installed program read a library that is not installed"; exit 1
fi
echo "installed program plays from $work/prefix"
