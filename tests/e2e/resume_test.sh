#!/usr/bin/env bash
# A player who has been through the whole story resumes it in front of a level deep into it:
# "Resume Level" shows every cut scene of the story (fourteen, two rows of the grid), the cell of
# "Floor Seven" (the ninth, first of the second row) is clicked, its scene plays to the track of
# the level after it, and once skipped the story goes on with that level, Legal (map 8).
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_x
copy_game
USER_DIR="$XDG_DATA_HOME/morvane"
mkdir -p "$USER_DIR"
entries=$(grep -cxE "<(cutscene|level)>" "$GAME_DIR/data/levels.txt")
{
    cat "$GAME_DIR/data/DEFAULT_userstate.txt"
    for i in $(seq 0 $((entries - 1))); do printf '<unlocked_level>\n%d\n' "$i"; done
} >"$USER_DIR/userstate"
start_game
focus_game_window

sleep 0.5
click_buffer 220 85 # "Resume Level"
move_buffer 300 18
sleep 0.5
screenshot "$W" resume_grid
click_buffer 36 103 # the ninth scene of the grid: "Floor Seven"
wait_for_line "playing cut scene." 60
expect_in_order " done rebuilding resume level menu." "unlocking: 16" " loading Floor Seven" \
    "CutScene::load()   ./cutscenes/cutscene_10.txt" "playing cut scene."
# (the script's name and the track share a line: the name is logged without a line end)
grep -qF "cutscene_10.txttrying to play: ogg/level08.ogg" "$WORK/game.log" || fail "the scene does not play Legal's track"
sleep 2
screenshot "$W" resume_floor_seven
sleep 1.5
xdotool key --delay 30 space
wait_for_line "running next map." 30
expect_in_order "playing cut scene." "unlocking: 17" " loading Legal" "loading map: levelid = 8" "running next map."
echo PASS
