#!/usr/bin/env bash
# Configures and builds one build folder: tools/build.sh <folder> [cmake options...]
# With MORVANE_BUILD_TARGET set, builds only that target (and what it needs) instead of everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$root/$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
target=()
[ -n "${MORVANE_BUILD_TARGET:-}" ] && target=(--target "$MORVANE_BUILD_TARGET")
cmake --build "$root/$dir" -j"$jobs" "${target[@]}"
