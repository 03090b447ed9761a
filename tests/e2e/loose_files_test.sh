#!/usr/bin/env bash
# Without the data archive the game says so and runs from the loose files.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_x
copy_game
rm -f "$GAME_DIR/data/data._g"
start_game
wait_for_line "    entering main loop.... "
expect_in_order "could not add data file to search path?" "Current working directory is " "RELEASE MODE"
grep -qF "PHYFS installed." "$WORK/game.log" && fail "archive reported as mounted"
W=$(find_window '^Morvane\.$') || fail "no game window"
sleep 0.5
screenshot "$W" loose_files_main_menu
"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo PASS
