#!/usr/bin/env bash
# Drives the normal build (build/) of the real game once along a fixed route under valgrind's
# memcheck or the C library's heap checks, on a private Xvfb, with real keys and clicks: every
# menu of the main menu and back, a new story with the opening scene and its music, the lobby
# with play, pauses and the pause menu's sound menu, back to the main menu, the next scene from
# the "Resume Level" grid, and the cubicle farm with its extinguisher shot at until it bursts
# (its foam then flies for six seconds), a pause, and a quit through the menus.
#
#   bash tools/memcheck.sh valgrind   memcheck (slow: about an hour on a loaded machine)
#   bash tools/memcheck.sh malloc     MALLOC_CHECK_=3 and MALLOC_PERTURB_ (a minute or two)
#
# The user file has every story entry unlocked. Fails on a memcheck error outside the graphics
# and windowing libraries, a heap-check report, a game that ends by itself or a wait that runs
# out; the logs stay in build/test-artifacts/memcheck/.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-malloc}
[ -x "$root/build/morvane" ] && [ -x "$root/build/tests/xclose" ] ||
  { echo "build the normal build first: bash tools/build.sh build"; exit 1; }
export MORVANE_TEST_TMP=${MORVANE_TEST_TMP:-$(mktemp -d)}
source "$root/tests/e2e/lib.sh" "$root/build" "$root/build/tests/xclose"
SAVED="$root/build/test-artifacts/memcheck"
export XDG_DATA_HOME="$WORK/user/data" XDG_CONFIG_HOME="$WORK/user/config" HOME="$WORK/user/home"
mkdir -p "$XDG_DATA_HOME/morvane" "$XDG_CONFIG_HOME" "$HOME" "$SAVED"
export ALSOFT_DRIVERS=null
start_x
copy_game
mv "$GAME_DIR/morvane" "$GAME_DIR/morvane.bin"
entries=$(grep -cxE "<(cutscene|level)>" "$GAME_DIR/data/levels.txt")
{
  cat "$GAME_DIR/data/DEFAULT_userstate.txt"
  for i in $(seq 0 $((entries - 1))); do printf '<unlocked_level>\n%d\n' "$i"; done
} >"$XDG_DATA_HOME/morvane/userstate"

case $mode in
  valgrind)
    # The software GL driver draws on the main thread (its own threads only add switches under
    # valgrind); errors inside the dynamic loader's path code are valgrind's known false alarms.
    export LP_NUM_THREADS=0
    printf '{\n   loader-rpath\n   Memcheck:Addr8\n   fun:strncmp\n   fun:is_dst\n}\n' >"$WORK/loader.supp"
    printf '#!/bin/sh\nexec valgrind --num-callers=40 --suppressions=%s --log-file=%s "$(dirname "$0")/morvane.bin" "$@"\n' \
      "$WORK/loader.supp" "$WORK/valgrind.%p.log" >"$GAME_DIR/morvane"
    pace=30 ;; # how much longer a wait may take than on the normal build
  malloc)
    printf '#!/bin/sh\nLD_PRELOAD=libc_malloc_debug.so.0 MALLOC_CHECK_=3 MALLOC_PERTURB_=%d exec "$(dirname "$0")/morvane.bin" "$@"\n' \
      $((1 + RANDOM % 255)) >"$GAME_DIR/morvane"
    pace=1 ;;
  *) echo "usage: tools/memcheck.sh valgrind|malloc"; exit 2 ;;
esac
chmod +x "$GAME_DIR/morvane"

started=$SECONDS
step() { echo "memcheck $mode: $((SECONDS - started)) s: $*"; }
done_fail() {
  cp "$WORK"/game.log "$WORK"/game.err "$WORK"/valgrind.*.log "$SAVED/" 2>/dev/null
  fail "$*"
}
alive() { kill -0 "$GAME_PID" 2>/dev/null || done_fail "the game ended by itself"; }
count() { grep -cF -- "$1" "$WORK/game.log"; }
# wait_more <line> <count before> <seconds at normal speed>
wait_more() {
  local stop=$((SECONDS + $3 * pace + 30))
  until [ "$(count "$1")" -gt "$2" ]; do
    alive
    [ $SECONDS -lt $stop ] || done_fail "no new \"$1\""
    sleep 1
  done
}
# Frames come slowly under valgrind, and input that arrives between two frames counts only in the
# next one, so every input waits for the window to show a new picture. `before` takes the picture
# that the next `drawn` compares with; `drawn` nudges the pointer by a pixel of the back buffer
# (the game draws the cursor), so that even a still screen changes with the next frame.
before() { import -window "$W" "$WORK/before.png" 2>/dev/null; }
NUDGE=4
drawn() {
  local stop=$((SECONDS + 5 * pace + 10)) d
  xdotool mousemove_relative -- "$NUDGE" 0
  NUDGE=$((-NUDGE))
  while [ $SECONDS -lt $stop ]; do
    sleep 0.3
    alive
    import -window "$W" "$WORK/after.png" 2>/dev/null || continue
    d=$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1 | awk '{ print int($1) }')
    [ "${d:-0}" -gt 0 ] && return 0
  done
}
frames() { local i; for i in $(seq 1 "$1"); do before; drawn; done; }
# A click on back-buffer pixel (x, y), two frames after the pointer got there, and two frames
# for it to act (a frame under way when the input came may show nothing of it).
tap() { before; move_buffer "$1" "$2"; drawn; frames 1; before; xdotool click 1; drawn; frames 1; }
# A key or the attack held for two frames.
hold() {
  before; if [ "$1" = attack ]; then xdotool mousedown 1; else xdotool keydown $1; fi; drawn
  before; drawn
  if [ "$1" = attack ]; then xdotool mouseup 1; else xdotool keyup $1; fi
}
# Walks and swings for a while.
play_a_while() {
  local k
  for k in w d "s a" "w d"; do
    hold "$k"
    move_buffer $((100 + RANDOM % 120)) $((60 + RANDOM % 120))
    hold attack
  done
}
pause_and_resume() {
  before; xdotool key Escape; drawn
  tap 220 95; tap 220 131 # Sound Setup, OK
  tap 220 77              # Resume
}
# The story step from a cut scene: it plays for a while with its music, then is skipped (space,
# more than three seconds after its start) until the level runs.
scene_then_level() { # <scenes before> <levels before> [seconds at normal speed]
  wait_more "playing cut scene." "$1" "${3:-10}"
  sleep 5
  until [ "$(count "running next map.")" -gt "$2" ]; do
    before; xdotool key space; drawn
    sleep 2
    alive
  done
}
start_game
wait_for_line "    entering main loop.... " $((20 * pace + 60))
W=$(find_window '^Morvane\.$' 60) || done_fail "no game window"
xdotool windowfocus --sync "$W"
sleep 1
step "main menu"

# The main menu's menus: Sound Setup / OK, Game Options / OK, Controls Setup / OK, Video Setup /
# Back, Resume Level / Cancel, Endless Mode / Cancel.
saves=$(count "saving userstate")
tap 220 121; tap 220 131
tap 220 175; tap 220 191
tap 220 157; tap 235 210
wait_more "saving userstate" $((saves + 2)) 5
tap 220 139; tap 255 207
tap 220 85; tap 255 207
tap 220 103; tap 255 207
step "menus done"

# A new story: the opening scene plays with its music for a while, then is skipped.
scenes=$(count "playing cut scene.")
levels=$(count "running next map.")
tap 220 67
scene_then_level "$scenes" "$levels" 60 # the first story step loads every sound
step "the lobby"
close_panel; frames 2; close_panel
play_a_while
pause_and_resume
play_a_while
pause_and_resume
close_panel

# Back to the main menu, and the next scene ("Going Up", the grid's second cell), then the
# cubicle farm.
before; xdotool key Escape; drawn
tap 220 131 # Quit to Main Menu
frames 1
scenes=$(count "playing cut scene.")
levels=$(count "running next map.")
tap 220 85
tap 73 66
scene_then_level "$scenes" "$levels"
step "the cubicle farm"
close_panel; frames 2; close_panel; frames 1
# From the start, the shotgun at the extinguisher outside the meeting room: the glass wall
# breaks first, then the extinguisher bursts.
move_buffer 191 157
for _ in $(seq 1 12); do
  hold attack
  frames 1
done
import -window "$W" "$SAVED/extinguisher-$mode.png" 2>/dev/null
frames 3
pause_and_resume
frames 3
play_a_while
step "quitting"

# Pause, "Quit to Main Menu", "Quit", "OK".
before; xdotool key Escape; drawn
tap 220 131
frames 1
tap 220 211
before; move_buffer 220 77; drawn
xdotool click 1 # the game ends
wait_for_exit $((60 * pace))
[ "$EXIT_STATUS" -eq 0 ] || done_fail "exit status $EXIT_STATUS"
step "ended"
cp "$WORK"/game.log "$WORK"/game.err "$WORK"/valgrind.*.log "$SAVED/" 2>/dev/null
if grep -qE "^(malloc|free|realloc|calloc|malloc_consolidate|munmap_chunk|_int_[a-z]+)\(\): |double free|corrupted |memory corruption" "$WORK/game.err"; then
  fail "heap check report"
fi
if [ "$mode" = valgrind ]; then
  # One log a process: the game's, and any process it forks that does not start another program.
  grep -E "ERROR SUMMARY" "$WORK"/valgrind.*.log
  # Errors whose stack reaches the game's own code.
  awk '/^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|Source and)/ { inerr = 1; block = $0 "\n"; next }
       inerr && /^==[0-9]+== *$/ { if (ours) { printf "%s", block; n++ }; inerr = 0; ours = 0; next }
       inerr { block = block $0 "\n"; if ($0 ~ /morvane\.bin\)|\.(cpp|h):[0-9]+\)/) ours = 1 }
       END { exit n > 0 }' "$WORK"/valgrind.*.log || fail "memcheck errors in the game's code"
fi
echo PASS
