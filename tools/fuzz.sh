#!/usr/bin/env bash
# Builds the fuzz targets of the file readers (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; build-fuzz/) and runs each for a bounded time with a fixed seed.
# Fails when any run finds a crash, a hang, a leak or a broken round trip; the input is then in
# build-fuzz/findings/<target>/ and the run's log beside it.
#
#   tools/fuzz.sh [seconds per target] [target...]      (default 25 s, every target)
#
# CI runs 25 s each; for a long hunt give hours, e.g. `tools/fuzz.sh 3600`. The corpus of each
# target grows in build-fuzz/corpus/<target>/ from run to run; it starts from the committed data,
# the tests' fixtures and the inputs earlier runs found (tests/fixtures/fuzz/<target>/).
# MORVANE_FUZZ_JOBS targets run at once (default: half the cores, at most 4).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-25}
if [ $# -gt 0 ]; then shift; fi
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" build >/dev/null # the data set the targets read

out=$root/build-fuzz
cxx=$(command -v clang++ || command -v clang++-14)
if [ ! -f "$out/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
    -DMORVANE_FUZZ=ON -DMORVANE_TESTS=OFF -DMORVANE_DATA=OFF -DMORVANE_BENCH=OFF \
    -DMORVANE_DATA_DIR="$root/build/data" >/dev/null
fi
cores=$(nproc 2>/dev/null || echo 2)
cmake --build "$out" -j"$cores" >/dev/null

# Each target's seeds: the committed files it reads and the tests' fixtures of that format.
seeds() {
  case $1 in
    map) ls "$root"/data/map_*.txt "$root"/tests/fixtures/world/map_*.txt "$root"/tests/fixtures/maps/*.txt ;;
    tileset) ls "$root"/data/*.png.txt "$root"/tests/fixtures/world/*.png.txt ;;
    atlas) ls "$root"/data/atlas.txt ;;
    levels) ls "$root"/data/levels.txt ;;
    cutscene) ls "$root"/data/cutscenes/*.txt ;;
    userstate) ls "$root"/data/DEFAULT_userstate.txt ;;
    screenres) ls "$root"/data/DEFAULT_screenres.txt ;;
    screendefaults) ls "$root"/data/screen_defaults.txt ;;
  esac
  if [ -d "$root/tests/fixtures/fuzz/$1" ]; then find "$root/tests/fixtures/fuzz/$1" -type f; fi
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$out"/fuzz/*_fuzz; do
    n=$(basename "$f")
    targets+=("${n%_fuzz}")
  done
fi

run() {
  local t=$1 corpus="$out/corpus/$1" found="$out/findings/$1"
  mkdir -p "$corpus" "$found"
  rm -f "$found"/*
  seeds "$t" | while read -r s; do cp "$s" "$corpus/seed-$(basename "$s")"; done
  local rc=0
  (cd "$found" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    bash "$root/tests/isolated.sh" "$out/fuzz/${t}_fuzz" -seed=1 -max_total_time="$seconds" \
    -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 -dict="$root/tests/fuzz/$t.dict" \
    -artifact_prefix="$found/" "$corpus" >"$found/log.txt" 2>&1) || rc=$?
  echo $rc >"$found/rc"
}

jobs=${MORVANE_FUZZ_JOBS:-$((cores / 2 > 4 ? 4 : (cores / 2 < 1 ? 1 : cores / 2)))}
echo "fuzzing ${targets[*]}: ${seconds} s each, $jobs at once"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$t" &
done
wait

failed=0
for t in "${targets[@]}"; do
  found="$out/findings/$t"
  figure() { sed -n "s/^stat::$1: *//p" "$found/log.txt" | tail -1; }
  rc=$(cat "$found/rc")
  printf '%-15s %8s runs %6s exec/s %5s MB peak  corpus %s\n' "$t" "$(figure number_of_executed_units)" \
    "$(figure average_exec_per_sec)" "$(figure peak_rss_mb)" "$(find "$out/corpus/$t" -type f | wc -l)"
  if [ "$rc" != 0 ]; then
    failed=1
    echo "FOUND by $t (exit $rc): $(ls "$found" | grep -v -e '^log.txt$' -e '^rc$' | tr '\n' ' ')"
    grep -m1 -A30 -E 'ERROR: |runtime error|fuzz target:' "$found/log.txt" || tail -40 "$found/log.txt"
  fi
done
exit $failed
