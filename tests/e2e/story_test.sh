#!/usr/bin/env bash
# "Start New Game" on the main menu runs the story: the opening cut scene, then the first level.
# Escape pauses the running level: the pause menu replaces it and the level stands still (its
# zombies, which kill a player standing still within a few seconds, do not reach him); "Quit to
# Main Menu" releases the level and the main menu returns.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_game_at_menu
# The pointer rests where "Quit to Main Menu" will be, clear of every main-menu button.
move_buffer 200 131
sleep 0.5
wait_for_screen "$W" story_main_menu story_main_menu settled
click_buffer 200 67 # "Start New Game"
skip_cut_scene
wait_for_line "running next map." 30
expect_in_order "unlocking: 0" " loading Monday Morning" "playing cut scene." \
    "finished cut scene. going to progress story." "unlocking: 1" " loading The Lobby" "running next map."

# The objectives panel holds the level until its "OK", then the first hint's panel (one line, its
# "OK" at buffer (265, 200)) does; once that one has slid away (half a second) the level runs, and
# Escape pauses it at once.
sleep 1
close_panel
sleep 2
move_buffer 200 131
screenshot "$W" story_first_level
move_buffer 265 200
xdotool click 1
sleep 0.6
xdotool key Escape
move_buffer 200 131
wait_for_screen "$W" story_paused story_first_level unlike
grep -qF "MAIN:: dude is dead" "$WORK/game.log" && fail "the player died before the pause"
# The level's music stops for the pause menu's.
expect_in_order "running next map." "stream is playing. stopping...."

# The paused level stands still and is kept: the menu does not change, nobody dies, nothing is
# released.
sleep 4
screenshot "$W" story_still_paused
n=$(differing_pixels story_paused story_still_paused)
[ "$n" -lt 500 ] || fail "the pause menu changed while paused ($n pixels)"
grep -qE "MAIN:: dude is dead|DUDE_DIE" "$WORK/game.log" && fail "the paused level went on: the player died"
grep -qF "MAP END" "$WORK/game.log" && fail "the paused level went on: it ended"
grep -qF "now all clean" "$WORK/game.log" && fail "pausing released the level"

# "Quit to Main Menu" (under the pointer): the level is released and the main menu is back.
xdotool click 1
wait_for_line "now all clean" 10
expect_in_order "running next map." " cleaning: zombieManager.cleanup();" " cleaning: BITMAPS: office_floor...." \
    "now all clean"
wait_for_screen "$W" story_back_at_main_menu story_main_menu like
grep -qF "MAIN:: dude is dead" "$WORK/game.log" && fail "the player died after the pause"
"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo PASS
