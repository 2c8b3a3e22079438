#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers) and runs
# each side by side for the given time: scripts/fuzz.sh SECONDS [TARGET...]
# Targets: assetLibrary store settingsFile picture (all by default). The working corpus grows under
# build/fuzz/corpus; a crashing input lands in build/fuzz/findings. Copy each finding into
# fuzz/regressions/<folder>/ once it is fixed, so the test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(assetLibrary store settingsFile picture)

# libFuzzer and the sanitizer runtimes come with Debian's clang runtime package.
if ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed"; then
  echo "fuzzing needs clang and libclang-rt-14-dev: apt-get install clang libclang-rt-14-dev" >&2
  exit 2
fi

folder() {
  case "$1" in
  assetLibrary) echo asset_library ;;
  store) echo store ;;
  settingsFile) echo settings ;;
  picture) echo picture ;;
  *) echo "unknown target $1" >&2; exit 2 ;;
  esac
}

for t in "${targets[@]}"; do folder "$t" >/dev/null; done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# The targets write each input to a scratch folder of their own under TMPDIR, removed when they
# end; one that stops on a finding leaves it, so they are given a folder of this run's, removed
# when the script ends however it ends. Store inputs are written and synced once a run: a
# memory-backed folder keeps that quick.
base=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
TMPDIR=$(mktemp -d "$base/pemmy-fuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

pids=()
for t in "${targets[@]}"; do
  f=$(folder "$t")
  corpus=build/fuzz/corpus/$f
  findings=build/fuzz/findings/$f
  mkdir -p "$corpus" "$findings"
  seeds=(fuzz/regressions/$f)
  [ -d fuzz/seeds/$f ] && seeds+=(fuzz/seeds/$f)
  extra=()
  if [ "$f" = asset_library ]; then
    seeds+=(assets/*/)
    extra+=(-dict=fuzz/asset_library.dict)
  fi
  if [ "$f" = picture ]; then
    seeds+=(assets/kit/)
  fi
  # Real libraries and the kept inputs seed the corpus; the fuzzer only reads the extra folders.
  nice -n 10 build/fuzz/fuzz_"$t" "$corpus" "${seeds[@]}" "${extra[@]}" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
    >"build/fuzz/$f.log" 2>&1 &
  pids+=($!)
  echo "fuzz_$t: pid $! log build/fuzz/$f.log"
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
for t in "${targets[@]}"; do
  f=$(folder "$t")
  echo "== $t"
  grep -E "^#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|cov:|ERROR|SUMMARY" "build/fuzz/$f.log" | tail -4 || true
  echo "corpus: $(ls build/fuzz/corpus/$f | wc -l) inputs; findings: $(ls build/fuzz/findings/$f | wc -l)"
done
exit $status
