#!/usr/bin/env bash
# Sets up a fresh Debian machine if needed, builds the game with its data and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" build
exec "$root/build/morvane"
