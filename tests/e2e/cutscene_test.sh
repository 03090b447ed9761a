#!/usr/bin/env bash
# "Start New Game" plays the opening cut scene: its pictures and music, the picture moving on the
# screen over time; after three seconds a key (first run) or a click (second run) moves the story
# on to the first level. (The refusals in the first three seconds are timed in the unit tests.)
source "$(dirname "$0")/lib.sh" "$1" "$2"

# Clicks "Start New Game" (buffer (200, 67) on the 1024x768 window) and waits for the scene.
start_story() {
    xdotool mousemove --window "$W" 640 214
    sleep 0.3
    xdotool click 1
    wait_for_line "playing cut scene." 30
}

# differs <a> <b>: the two screenshots differ in more than a few hundred pixels.
differs() {
    local n
    n=$(compare -metric AE "$ARTIFACTS/$1.png" "$ARTIFACTS/$2.png" null: 2>&1 | cut -d' ' -f1)
    awk -v n="$n" 'BEGIN { exit !(n > 500) }'
}

not_skipped_yet() {
    grep -qF "finished cut scene." "$WORK/game.log" && fail "the scene ended before anyone skipped it"
    return 0
}

start_game_at_menu
start_story
expect_in_order "unlocking: 0" " loading Monday Morning" "CutScene::load()   ./cutscenes/cutscene_00.txt" \
    "playing cut scene."
grep -qF "trying to play: ogg/cut_monday.ogg" "$WORK/game.log" || fail "the scene's music did not start"
grep -qF "cutscene file error." "$WORK/game.log" && fail "the script was not read"
shown=$SECONDS
screenshot "$W" cutscene_first
sleep 1.5
screenshot "$W" cutscene_later
not_skipped_yet
differs cutscene_first cutscene_later || fail "the picture did not move between the screenshots"
while [ $((SECONDS - shown)) -lt 5 ]; do sleep 0.2; done
xdotool key --delay 30 space
wait_for_line "running next map." 30
expect_in_order "playing cut scene." "finished cut scene.   going to soundManager.stopStream();." \
    "finished cut scene.   going to cutScene.cleanup();." "finished cut scene. going to progress story." \
    "unlocking: 1" " loading The Lobby" "running next map."
"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"

# Second run: the click.
mv "$WORK/game.log" "$WORK/first-run.log"
start_game
focus_game_window
start_story
sleep 3.5
not_skipped_yet
screenshot "$W" cutscene_continue
xdotool click 1
wait_for_line "running next map." 30
"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo PASS
