#!/usr/bin/env bash
# The X server goes away while the game plays its main menu (a lost remote display, a crashed
# desktop): the game logs that it lost the display and ends by itself with a failure status, not
# by a signal and without hanging.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_game_at_menu
sleep 0.5
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null
XVFB_PID=""
wait_for_exit 15
[ "$EXIT_STATUS" -gt 0 ] && [ "$EXIT_STATUS" -lt 128 ] || fail "exit status $EXIT_STATUS"
grep -qxF "lost the connection to the X display: quitting." "$WORK/game.log" ||
    fail "the log does not say that the display was lost"
echo PASS
