#!/usr/bin/env bash
# Plays every replay of replays.txt headless and compares what it prints on standard output (with
# the end state: shell, record, store, sounds, links, adverts and the display tree) with the kept
# output in golden/. A restructuring keeps these byte for byte; a change of behaviour updates them
# on purpose with --update, and the diff shows what changed.
#   tests/replay/run.sh BUILD_DIR [--update] [NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tests=$(dirname "$here")
build=$(cd "$1" && pwd); shift
update=0
if [ "${1:-}" = "--update" ]; then update=1; shift; fi
only=" $* "
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
while read -r name rest; do
  case "$name" in ''|'#'*) continue ;; esac
  [ "$only" = "  " ] || [[ "$only" == *" $name "* ]] || continue
  args=(--headless --strict --seed 1 --data-dir "$work/$name")
  tail=(state record store sounds links adverts tree)
  if [[ "$rest" == --fixture* ]]; then
    args+=(--assets "$tests/fixtures/assets" --start fixture:FixtureRoot)
    rest=${rest#--fixture}
    tail=(sounds tree) # no shell runs there
  fi
  input="$work/$name.script"
  : > "$input"
  for s in $rest; do cat "$tests/$s" >> "$input"; echo >> "$input"; done
  printf 'print %s\n' "${tail[@]}" >> "$input"
  out="$work/$name.out"
  (cd "$work" && "$build/pemmy" "${args[@]}" --script "$input" > "$out.raw" 2> "$out.err"; echo "exit $?" >> "$out.raw")
  # Unnamed objects are numbered in the order they are made; which number one gets is no behaviour.
  sed -E 's/instance[0-9]+/instance#/g' "$out.raw" > "$out"
  golden="$here/golden/$name.out"
  if [ $update = 1 ]; then
    mkdir -p "$here/golden"; cp "$out" "$golden"
  elif ! cmp -s "$out" "$golden"; then
    echo "replay $name differs from its kept output:"; diff "$golden" "$out" | head -40; head -20 "$out.err"; status=1
  fi
done < "$here/replays.txt"
[ $status = 0 ] && [ $update = 0 ] && echo "every replay printed its kept output"
exit $status
