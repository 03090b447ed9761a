#!/usr/bin/env bash
# A first run: the "Endless Mode" grid starts with every entry locked. The story reaches the lobby
# and the player wins it (the test's copy of the lobby is empty but for an exit a few steps right
# of the start, reached with the real "d" key); the tally, the next cut scene and the next level
# follow; "Quit to Main Menu" leads back, and the lobby's entry in "Endless Mode" is lit and
# starts the lobby in endless mode at once, in the same run of the game.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_x
copy_game
{
    bare_lobby
    printf '<trigger>\n1\n%d\n%d\n' $((START_COL + 8)) "$START_ROW"
} >"$WORK/map.txt"
mv "$WORK/map.txt" "$GAME_DIR/data/map_00.txt"
start_game
focus_game_window

# The grid before any play: the lobby's entry (the first cell, 32 by 32 from (20, 50)) is locked.
sleep 0.5
click_buffer 220 103 # "Endless Mode"
move_buffer 300 18
sleep 0.3
screenshot "$W" endless_unlock_locked
click_buffer 36 66
sleep 0.5
grep -qF " loading The Lobby" "$WORK/game.log" && fail "a locked entry started a level"
click_buffer 250 207 # "Cancel"

click_buffer 220 67 # "Start New Game"
skip_cut_scene
wait_for_line " done game.setup();" 60
sleep 0.5
walk_to_exit d 20

# The tally may be left once it has counted (5 s); a click runs the story on to the next cut
# scene, which space skips, and the next level.
sleep 6
xdotool click 1
wait_for_count "playing cut scene." 2 30
sleep 3.3
xdotool key --delay 30 space
wait_for_line "unlocking: 3" 30
wait_for_count " done game.setup();" 2 60
sleep 0.5
xdotool key Escape
sleep 0.5
click_buffer 220 131 # "Quit to Main Menu"
wait_for_line "now all clean" 10

click_buffer 220 103 # "Endless Mode"
move_buffer 36 66
sleep 0.3
screenshot "$W" endless_unlock_lit
xdotool click 1
wait_for_count " done game.setup();" 3 60
expect_in_order "unlocking: 1" "MAIN:: MAP END HAS BEEN TRIGGERD" "unlocking: 2" "unlocking: 3" "now all clean" \
    "unlocking: 1" " loading The Lobby" " done game.setup();"
[ "$(grep -c "need to restart" "$WORK/game.log")" -eq 0 ] || fail "the game restarted"
close_and_check_log
echo PASS
