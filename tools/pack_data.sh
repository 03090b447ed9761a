#!/usr/bin/env bash
# Packs the game data of a data folder into its "data._g" archive. The font, the configuration
# defaults and the sounds stay loose files and are left out. Fixed dates keep the archive the
# same from build to build.
set -euo pipefail
cd "$1"
list=$(mktemp)
trap 'rm -f "$list"' EXIT
rm -f data._g
find . -type f ! -name data._g ! -name .generated ! -name MDTHA___.TTF ! -name screen_defaults.txt \
  ! -name 'DEFAULT_*' ! -path './ogg/*' -print0 | xargs -0 -r touch -h -d '2020-01-01 00:00:00'
find . -type f ! -name data._g ! -name .generated ! -name MDTHA___.TTF ! -name screen_defaults.txt \
  ! -name 'DEFAULT_*' ! -path './ogg/*' | sed 's|^\./||' | LC_ALL=C sort > "$list"
if [ -s "$list" ]; then zip -q -X -D data._g -@ < "$list"; fi
