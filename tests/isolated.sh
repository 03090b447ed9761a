#!/usr/bin/env bash
# Runs one test process with its own user folders and silent audio, then removes the folders.
set -u
tmp=$(mktemp -d "${TMPDIR:-/tmp}/morvane-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/home"
export MORVANE_TEST_TMP="$tmp"
export ALSOFT_DRIVERS=null
# Leaks inside system libraries are not ours (used by sanitizer builds only).
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0}"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$HOME"
"$@"
