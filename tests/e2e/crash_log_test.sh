#!/usr/bin/env bash
# The log is written a line at a time, so the log of a game that dies in the middle of a frame
# ends with that frame's last events. An error box holds the game in the middle of a frame: with
# the level's flashlight overlay missing, the story step that sets up the lobby stops at its box,
# and while the box is up the log already tells which entry was unlocked and which map loaded.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_x
copy_game
rm -f "$GAME_DIR/data/flashlight_overlay.png"
(cd "$GAME_DIR/data" && zip -q -d data._g flashlight_overlay.png) ||
    fail "could not take flashlight_overlay.png out of the archive"
start_game
focus_game_window
sleep 0.5
click_buffer 220 67 # "Start New Game"
skip_cut_scene
B=$(find_window '^Error$' 60) || fail "no error box for the missing overlay"
for line in "unlocking: 1" " loading The Lobby" "loading map: levelid = 0" \
    "level image missing: \"flashlight_overlay.png\""; do
    grep -qF -- "$line" "$WORK/game.log" || fail "the log lacks \"$line\" while the box is up"
done
xdotool windowfocus --sync "$B" 2>/dev/null
xdotool key Return
wait_for_line "could not set up the level; back to the main menu." 20
"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo PASS
