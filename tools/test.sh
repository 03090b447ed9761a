#!/usr/bin/env bash
# Sets up a fresh Debian machine if needed, builds everything and runs every test: the unit tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the whole suite (unit and
# end-to-end) on the normal build. The last lines are ctest's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" build
bash "$root/tools/build.sh" build-asan -DMORVANE_SANITIZE=ON -DMORVANE_DATA=OFF -DMORVANE_BENCH=OFF \
  -DMORVANE_DATA_DIR="$root/build/data"

# A private X server for the tests that need a display (the end-to-end tests start their own).
xdir=$(mktemp -d)
exec 9<>"$xdir/displayfd"
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset -r >"$xdir/xvfb.log" 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null; wait $xpid 2>/dev/null; rm -rf "$xdir"' EXIT
n=""
for _ in $(seq 1 100); do
  n=$(head -n1 "$xdir/displayfd" 2>/dev/null | tr -d '[:space:]')
  [ -n "$n" ] && break
  sleep 0.05
done
if [ -z "$n" ]; then
  echo "Xvfb did not start"; cat "$xdir/xvfb.log"; exit 1
fi
export DISPLAY=":$n"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Allegro's OpenAL voice can miss its stop signal when audio shuts down (a lost wake-up inside the
# library, seen about once in a few thousand shutdowns on a loaded machine): the test then times
# out, and ctest gives it one more run. A test that fails twice fails the run.
ctest --test-dir "$root/build-asan" -L unit --output-on-failure -j2 --repeat until-pass:2
unset ASAN_OPTIONS UBSAN_OPTIONS
ctest --test-dir "$root/build" --output-on-failure -j2 --repeat until-pass:2
