#!/usr/bin/env bash
# Configures the game with testing off and the test and benchmark frameworks made unfindable: a
# player who only builds the game needs neither.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$source" -B "$work" -G Ninja -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work.log" 2>&1 ||
  { cat "$work.log"; rm -f "$work.log"; exit 1; }
rm -f "$work.log"
grep -q '^build pemmy:' "$work/build.ninja" || { echo "the game is not built"; exit 1; }
if grep -q 'pemmy_tests\|pemmy_bench' "$work/build.ninja"; then echo "the tests are built with testing off"; exit 1; fi
echo "configured without the test frameworks"
