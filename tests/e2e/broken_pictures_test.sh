#!/usr/bin/env bash
# Pictures cut short (their first 60 bytes, read as loose files) in every kind of place the game
# loads one are refused, and the game still closes when its window is closed: a level icon, a
# cut-scene picture, a floor, an atlas sheet, the companion's and the boss's pictures in one run
# that plays the story's start three times, then a start-up picture in a second run.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_x
copy_game
DATA="$GAME_DIR/data"
rm -f "$DATA/data._g"

cut_short() {
    local f
    for f in "$@"; do head -c 60 "$BUILD_DIR/data/$f" >"$DATA/$f"; done
}
restore() {
    local f
    for f in "$@"; do cp "$BUILD_DIR/data/$f" "$DATA/$f"; done
}

# Answers the next error box with Return and waits for it to go; the words say which box.
answer_box() {
    local b
    b=$(find_window '^Error$' 30) || fail "no error box for $1"
    xdotool windowfocus --sync "$b" 2>/dev/null
    xdotool key Return
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name '^Error$' 2>/dev/null | grep -qx "$b" || return 0
        sleep 0.1
    done
    fail "the error box for $1 stayed"
}

# "Start New Game" from the main menu for the n-th time; skips the opening cut scene (its picture
# cannot be read, so it shows nothing and waits for the skip).
new_story() {
    xdotool windowfocus --sync "$W" 2>/dev/null
    sleep 0.3
    move_buffer 220 67
    xdotool click 1
    wait_for_count "playing cut scene." "$1"
    sleep 3.3
    xdotool key --delay 30 space
}

cut_short icons/lvl_01.png cutscenes/mon_01.png floor_00.png
start_game
focus_game_window "with a broken level icon"
grep -qF "Failed to load level icon image  -- storyqueue index: 3   id=1" "$WORK/game.log" ||
    fail "the broken level icon was not refused"

# The lobby's floor cannot be read: its box, and back to the main menu.
new_story 1
grep -qF "could not load cut-scene picture cutscenes/mon_01.png" "$WORK/game.log" ||
    fail "the broken cut-scene picture was not refused"
answer_box "the floor"
wait_for_count "could not set up the level; back to the main menu." 1

# One of the atlas's sheets cannot be read: the atlas's box and the level's.
restore floor_00.png
cut_short zombie-1.png
new_story 2
answer_box "the atlas sheet"
answer_box "the level's zombie picture"
wait_for_count "could not set up the level; back to the main menu." 2

# The companion's and the boss's pictures cannot be read: their boxes, and the level plays
# without them.
restore zombie-1.png
cut_short npc-security.png boss-TIM.png
read -r col row < <(awk '/^<dude>/ { getline c; getline r; print c, r; exit }' "$DATA/map_00.txt")
printf '<boss>\n0\n%d\n%d\n' "$((col + 6))" "$row" >>"$DATA/map_00.txt"
new_story 3
answer_box "the companion"
answer_box "the boss"
wait_for_line " done game.setup();" 30
grep -qF "running next map." "$WORK/game.log" || fail "the level did not start without its companion and boss"

"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after the window was closed"

# A start-up picture cannot be read: its box, and the game ends (with a failure status).
restore icons/lvl_01.png cutscenes/mon_01.png npc-security.png boss-TIM.png
cut_short menu3.png
start_game
answer_box "the start-up picture"
wait_for_exit 20
[ "$EXIT_STATUS" -ne 0 ] || fail "a broken start-up picture must not end with success"
echo PASS
