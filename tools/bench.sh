#!/usr/bin/env bash
# Builds and runs every benchmark (tests/bench/*_bench.cpp) against the generated data set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh" build
export ALSOFT_DRIVERS=null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" MORVANE_TEST_TMP="$tmp"
for b in "$root"/build/tests/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
