#!/usr/bin/env bash
# Every menu of the main menu opens and leads back; the effects volume, the difficulty and a key
# binding changed by mouse and keyboard are in "userstate" after quitting, and a second run shows
# them again in its menus.
source "$(dirname "$0")/lib.sh" "$1" "$2"
USERSTATE="$XDG_DATA_HOME/morvane/userstate"
SHOTS="$WORK/shots"
mkdir -p "$SHOTS" "$ARTIFACTS/menus"

# Takes a screenshot with the pointer parked off every item, of a frame that shows the game's
# cursor there (so one drawn after every click and key before); $1 names it. The menus see the
# pointer where the event before its last move left it, so it parks in two steps off the items.
shot() {
    move_buffer 6 235
    wait_for_cursor 6 235
    move_buffer 5 235
    wait_for_cursor 5 235 "$SHOTS/$1.ppm"
}

# Fails unless the two screenshots are identical ($3 = "same") or differ ($3 = "differ"); the
# pictures of a failed comparison are kept with the test's artifacts.
compare_shots() {
    local verdict=same
    cmp -s "$SHOTS/$1.ppm" "$SHOTS/$2.ppm" || verdict=differ
    if [ "$verdict" != "$3" ]; then
        convert "$SHOTS/$1.ppm" "$ARTIFACTS/menus/$1.png"
        convert "$SHOTS/$2.ppm" "$ARTIFACTS/menus/$2.png"
        fail "$1 and $2: expected $3, found $verdict"
    fi
}

# Opens a main-menu item, screenshots the menu, and leaves it with the button at (bx, by).
visit() {
    local name=$1 y=$2 bx=$3 by=$4
    click_menu 220 "$y"
    shot "$name"
    compare_shots main "$name" differ
    click_menu "$bx" "$by"
    shot "main_after_$name"
    compare_shots main "main_after_$name" same
}

# The values of the pairs in "userstate" as "tag=value" lines.
pairs() { paste -d= - - <"$USERSTATE"; }

start_game_at_menu
[ -f "$USERSTATE" ] || fail "no userstate after the first start"
cmp -s "$USERSTATE" "$GAME_DIR/data/DEFAULT_userstate.txt" || fail "first userstate is not the default"
shot main
convert "$SHOTS/main.ppm" "$ARTIFACTS/menus/main.png"

# Every menu and back: Resume Level, Endless Mode, Sound, Video, Controls, Game Options, Quit.
visit resume 85 255 207
visit endless 103 255 207
visit sound 121 220 131
visit video 139 255 207
visit controls 157 235 210
visit options 175 220 191
visit quit 211 220 95

# Before any change: the three menus as the defaults show them.
for m in "sound 121 220 131" "controls 157 235 210" "options 175 220 191"; do
    set -- $m
    click_menu 220 "$2"
    shot "$1_default"
    click_menu "$3" "$4"
done

# The effects volume: drag its handle to a quarter, then "OK" saves. Each step of the drag waits
# for the frame that shows it.
click_menu 220 121
move_buffer 270 77
wait_for_cursor 270 77
xdotool mousedown 1
for bx in 250 235; do
    move_buffer "$bx" 77
    wait_for_cursor "$bx" 77
done
xdotool mouseup 1
shot sound_changed
click_menu 220 131
sleep 0.3
pairs | grep -qx '<effects_vol>=0.25' || fail "effects volume not saved: $(pairs | head -2)"

# The difficulty: Normal becomes Hard, which turns the molotov's self-damage on; "OK" saves.
click_menu 220 175
click_menu 220 172
shot options_changed
click_menu 220 191
sleep 0.3
pairs | grep -qx '<difficulty>=2' || fail "difficulty not saved"
pairs | grep -qx '<molitovDamageEnabled>=1' || fail "molotov option not saved"

# A key binding: "Move Up: " then Q (Allegro key 17); "OK" saves.
click_menu 220 157
click_menu 235 77
xdotool key q
sleep 0.4
shot controls_changed
compare_shots controls_default controls_changed differ
click_menu 235 210
sleep 0.3
pairs | grep -qx '<key_up>=17' || fail "key binding not saved"
cp "$USERSTATE" "$WORK/userstate.before"

# Quit from the main menu, confirmed.
click_menu 220 211
click_buffer 220 77
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
cmp -s "$USERSTATE" "$WORK/userstate.before" || fail "userstate changed by quitting"

# A second run with the same user folder: the file is read, not copied again, and the menus show
# the changed values.
mv "$WORK/game.log" "$WORK/game1.log"
start_game
focus_game_window "on the second run"
grep -qF "user state file open error" "$WORK/game.log" && fail "second run did not find userstate"
for m in "sound 121 220 131" "controls 157 235 210" "options 175 220 191"; do
    set -- $m
    click_menu 220 "$2"
    shot "$1_restarted"
    compare_shots "$1_changed" "$1_restarted" same
    compare_shots "$1_default" "$1_restarted" differ
    click_menu "$3" "$4"
done
"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS on the second run"
pairs | grep -qx '<key_up>=17' || fail "binding lost after the second run"
echo PASS
