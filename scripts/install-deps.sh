#!/usr/bin/env bash
# Installs the Debian packages of the named sets that are missing, or with --list prints their names.
#   scripts/install-deps.sh [--list] [play] [test]   (no set named: both)
# play: what building and playing the game needs. test: what the tests, the benchmarks, the clang
# build and the package's checks need besides.
set -euo pipefail
play=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libsdl2-mixer-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev fonts-dejavu-core)
test=(libgtest-dev libgmock-dev libbenchmark-dev clang xvfb xauth x11-utils openbox
  xdotool desktop-file-utils dpkg-dev lintian appstream)
list=false sets=()
for arg in "$@"; do
  case $arg in
    --list) list=true ;;
    play | test) sets+=("$arg") ;;
    *) echo "usage: $0 [--list] [play] [test]" >&2; exit 2 ;;
  esac
done
[ ${#sets[@]} -gt 0 ] || sets=(play test)
packages=()
for set in "${sets[@]}"; do
  if [ "$set" = play ]; then packages+=("${play[@]}"); else packages+=("${test[@]}"); fi
done
if $list; then printf '%s\n' "${packages[@]}"; exit 0; fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
