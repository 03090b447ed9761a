#!/usr/bin/env bash
# Sets up a fresh Debian machine if needed, builds the game with its data (not the tests) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
MORVANE_BUILD_TARGET=morvane bash "$root/tools/build.sh" build
exec "$root/build/morvane"
