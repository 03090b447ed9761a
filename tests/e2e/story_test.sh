#!/usr/bin/env bash
# "Start New Game" on the main menu runs the story: the opening cut scene, then the first level.
# Escape pauses the level and "Quit to Main Menu" releases it.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_game_at_menu
# The buffer is 320x240 stretched over 1024x768: buffer (200, 67) is "Start New Game".
xdotool mousemove --window "$W" 640 214
sleep 0.3
xdotool click 1
wait_for_line "running next map." 60
expect_in_order "unlocking: 0" " loading Monday Morning" "playing cut scene." \
    "finished cut scene. going to progress story." "unlocking: 1" " loading The Lobby" "running next map."
sleep 1.5
screenshot "$W" story_first_level
xdotool key Escape
sleep 0.5
screenshot "$W" story_paused
# "Quit to Main Menu" at buffer (200, 131).
xdotool mousemove --window "$W" 640 419
sleep 0.3
xdotool click 1
sleep 0.5
"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo PASS
