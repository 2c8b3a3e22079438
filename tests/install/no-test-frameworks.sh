#!/usr/bin/env bash
# Configures the game with testing off and the test and benchmark frameworks made unfindable: a
# player who only builds the game needs neither. What that configure finds, and every library the
# program and its window module load, comes from the play set of scripts/install-deps.sh (or from
# what its packages depend on), and the play set holds no package of the test set or of the tools.
#   tests/install/no-test-frameworks.sh SOURCE PROGRAM MODULE
set -euo pipefail
source=$1 program=$2 module=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$source" -B "$work/build" -G Ninja -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/log" 2>&1 ||
  { cat "$work/log"; exit 1; }
grep -q '^build pemmy:' "$work/build/build.ninja" || { echo "the game is not built"; exit 1; }
if grep -q 'pemmy_tests\|pemmy_bench' "$work/build/build.ninja"; then echo "the tests are built with testing off"; exit 1; fi

mapfile -t play < <("$source/scripts/install-deps.sh" --list play)
mapfile -t test < <("$source/scripts/install-deps.sh" --list test)
for p in "${play[@]}"; do
  for t in "${test[@]}"; do [ "$p" != "$t" ] || { echo "the play set holds $p of the test set"; exit 1; }; done
  if grep -Eq 'gtest|gmock|benchmark|clang|lintian|xvfb|xauth|x11-utils|openbox|appstream|desktop-file|dpkg-dev' <<<"$p"; then
    echo "the play set holds $p, which only the tests need"; exit 1
  fi
done

# Where a package is installed, the files checked below must belong to the play set's packages or
# to those they depend on, however deep.
command -v dpkg-query >/dev/null || { echo "not a Debian system: the packages of what is found are not checked"; exit 0; }
dpkg-query -W -f='${db:Status-Status} ${Package} ${Depends}, ${Pre-Depends}\n' >"$work/depends"
awk -v start="${play[*]}" '
  $1 == "installed" { pkg = $2; $1 = $2 = ""; n = split($0, d, /[,|]/)
                      for (i = 1; i <= n; i++) { sub(/^ +/, "", d[i]); sub(/[ :(].*/, "", d[i]); if (d[i] != "") deps[pkg] = deps[pkg] " " d[i] } }
  END { n = split(start, queue, " "); for (i = 1; i <= n; i++) seen[queue[i]] = 1
        for (i = 1; i <= n; i++) { m = split(deps[queue[i]], d, " ")
                                   for (j = 1; j <= m; j++) if (!(d[j] in seen)) { seen[d[j]] = 1; queue[++n] = d[j] } }
        for (p in seen) print p }' "$work/depends" | sort >"$work/closure"
for t in "${test[@]}"; do
  if grep -qx "$t" "$work/closure"; then echo "a package of the play set depends on $t of the test set"; exit 1; fi
done

# What the configure found (programs, libraries, package configurations, headers), and what the
# built programs load.
files=()
while IFS='=' read -r key value; do
  case $key in
    SQLite3_INCLUDE_DIR:PATH) files+=("$value/sqlite3.h") ;;
    *_DIR:PATH) for f in "$value"/*[Cc]onfig.cmake; do files+=("$f"); done ;;
    *:FILEPATH | CMAKE_COMMAND:INTERNAL) [[ $value == /usr/* ]] && files+=("$value") ;;
  esac
done < <(grep -E '^[A-Za-z0-9_]+:(PATH|FILEPATH|INTERNAL)=/' "$work/build/CMakeCache.txt")
for binary in "$program" "$module"; do
  while read -r lib; do files+=("$lib"); done < <(ldd "$binary" | awk '$2 == "=>" && $3 ~ /^\// {print $3}')
done
[ ${#files[@]} -gt 10 ] || { echo "too little was found to check: ${files[*]}"; exit 1; }
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)
# A program is reached through the alternatives, a library through the merged /usr: each file is
# looked up as it is named, as what it links to, and on the other side of /usr.
for f in "${files[@]}"; do printf '%s\n' "$f" "$(readlink -f "$f")" "${f#/usr}" "/usr$f"; done | sort -u >"$work/paths"
declare -A owner
while IFS= read -r line; do
  path=${line##*: } packages=${line%: *}
  owner[$path]=$(sed 's/:[a-z0-9]*\(,\|$\)/\1/g; s/, /\n/g' <<<"$packages")
done < <(xargs -d '\n' dpkg-query -S <"$work/paths" 2>/dev/null || true)
for f in "${files[@]}"; do
  owners=""
  for path in "$f" "$(readlink -f "$f")" "${f#/usr}" "/usr$f"; do
    owners=${owner[$path]:-} && [ -n "$owners" ] && break
  done
  [ -n "$owners" ] || { echo "$f belongs to no package"; exit 1; }
  grep -qxFf <(printf '%s\n' "$owners") "$work/closure" ||
    { echo "$f comes from $owners, which the play set does not bring"; exit 1; }
done
echo "configured without the test frameworks; the play set brings what the game needs and no test package"
