#!/usr/bin/env bash
# A small level of three zombies, played through the story's first level slot with real input:
# once the player shoots them all with the uzi and the tally follows; once he stands still, they
# reach him, and the death screen follows.
source "$(dirname "$0")/lib.sh" "$1" "$2"
ARENA="$(cd "$(dirname "$0")/../fixtures/maps" && pwd)/three_zombies.txt"
start_x
copy_game
# Loose files, with the small level in place of the first one.
rm -f "$GAME_DIR/data/data._g"
cp "$ARENA" "$GAME_DIR/data/map_00.txt"

# Starts the story (buffer (200, 67) is "Start New Game") and waits for the level to run.
play_small_level() {
    start_game
    focus_game_window
    xdotool mousemove --window "$W" 640 214
    sleep 0.3
    xdotool click 1
    wait_for_line "running next map." 60
    grep -c "^ NOTHING ON " "$WORK/game.log" | grep -qx 3 || fail "the three zombies did not all start"
    # The player stands at the middle of the 1024x768 window.
    xdotool mousemove --window "$W" 512 384
    sleep 0.5
}

# ---- win: aim right along the player's row and hold the button with the uzi in hand ----
play_small_level
xdotool key 9
sleep 0.3
xdotool mousemove --window "$W" 768 384
xdotool mousedown 1
end=$((SECONDS + 40))
while ! grep -qF "MAIN:: MAP END HAS BEEN TRIGGERD" "$WORK/game.log"; do
    grep -qF "MAIN:: dude is dead" "$WORK/game.log" && { xdotool mouseup 1; fail "the player died"; }
    [ $SECONDS -lt $end ] || { xdotool mouseup 1; fail "the zombies were not all killed within 40 s"; }
    sleep 0.2
done
xdotool mouseup 1
grep -qF "MAIN:: dude is dead" "$WORK/game.log" && fail "the death screen came as well"
sleep 3
screenshot "$W" zombies_tally
"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after the tally"
cp "$WORK/game.log" "$WORK/win.log"

# ---- lose: stand still among them ----
rm -rf "$XDG_DATA_HOME/morvane" 2>/dev/null
play_small_level
sleep 2
screenshot "$W" zombies_approach
wait_for_line "MAIN:: dude is dead" 60
grep -qF "MAIN:: MAP END HAS BEEN TRIGGERD" "$WORK/game.log" && fail "the level ended as won"
expect_in_order "running next map." "triggerCheck= DUDE_DIE at :" "MAIN:: dude is dead"
sleep 3
screenshot "$W" zombies_death
"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after the death screen"
echo PASS
