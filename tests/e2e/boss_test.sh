#!/usr/bin/env bash
# A boss fight: the test's own copy of the lobby holds no zombies, companion, fixtures, people or
# panel texts; it gives the player an uzi with 200 rounds, puts "Zombie Manager Tim" (1000 health,
# slow) 14 columns right of the player's start, on the same row, and the trigger that ends the
# level when the boss is dead. From the main menu the story reaches the lobby; the player stands
# still until the boss's attacks (its volleys, and its touch once it has walked up to him) bring
# the heart in the HUD down, then holds the uzi on the boss until it dies and the level ends. The
# player plays on "Easy".
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_x
copy_game
MAP="$GAME_DIR/data/map_00.txt"
bare_lobby >"$WORK/bare.txt" # (not in a pipe: it sets the start)
{
    sed '/^<INV_FIST>$/a <INV_UZI>\n200' "$WORK/bare.txt"
    printf '<boss>\n0\n%d\n%d\n' $((START_COL + 14)) "$START_ROW"
    printf '<trigger>\n5\n%d\n%d\n' "$START_COL" "$START_ROW"
} >"$WORK/map.txt"
mv "$WORK/map.txt" "$MAP"
grep -q '^<INV_UZI>$' "$MAP" || fail "the test map was not written"
grep -qE '^<(zombie|civilian|npc|entity)>$' "$MAP" && fail "the test map still has other actors"

# The player has chosen "Easy" in the options (his saved state): the boss takes double damage
# and deals half, so that the fight ends with the boss's death, not the player's.
mkdir -p "$XDG_DATA_HOME/morvane"
awk 'prev == "<difficulty>" { $0 = "0" } { print; prev = $0 }' "$GAME_DIR/data/DEFAULT_userstate.txt" \
    >"$XDG_DATA_HOME/morvane/userstate"
grep -A1 '^<difficulty>$' "$XDG_DATA_HOME/morvane/userstate" | grep -qx 0 || fail "the saved state was not written"

start_new_story
wait_for_line " boss.setup();" 5
move_buffer 160 200 # the cursor stays away from the heart
started=$SECONDS

# The heart at the HUD's top right (buffer 304..320 by 5..21) shows the player's health: the
# lower his health, the less of it is bright red.
heart() { import -window "$W" -crop 51x51+973+16 +repage "$ARTIFACTS/$1.png" 2>/dev/null || fail "screenshot failed"; }
red() { convert "$ARTIFACTS/$1.png" -fx '(r > 0.6 && g < 0.35 && b < 0.35) ? 1 : 0' -format '%[fx:int(mean * w * h)]' info:; }
heart boss_heart_full
full=$(red boss_heart_full)
[ "${full:-0}" -gt 400 ] || fail "no full red heart in the HUD ($full red pixels)"
hurt=""
while [ $((SECONDS - started)) -lt 25 ]; do
    heart boss_heart_hurt
    now=$(red boss_heart_hurt)
    [ "${now:-0}" -lt $((full * 9 / 10)) ] && { hurt=1; break; }
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while the boss attacked"
    sleep 0.2
done
[ -n "$hurt" ] || fail "the boss never hurt the player"
echo "the boss hurt the player after $((SECONDS - started)) s (heart: $full -> $now red pixels)"
grep -qF " BOSS IS DEAD." "$WORK/game.log" && fail "the boss died before the player fought"

# The uzi (key 9). The view centres between the two: the stream of shots toward the right edge
# of the view, swept a little up and down around its middle line, passes through the boss.
xdotool keydown 9
sleep 0.15
xdotool keyup 9
move_buffer 314 120
sleep 0.2
xdotool mousedown 1
end=$((SECONDS + 40))
sweep=0
until grep -qF " BOSS IS DEAD." "$WORK/game.log"; do
    if [ $SECONDS -ge $end ] || ! kill -0 "$GAME_PID" 2>/dev/null || grep -qF "MAIN:: dude is dead" "$WORK/game.log"; then
        xdotool mouseup 1
        screenshot "$W" boss_fight
        grep -qF "MAIN:: dude is dead" "$WORK/game.log" && fail "the boss killed the player"
        fail "the boss was not killed"
    fi
    set -- 120 114 126 108 132 120 102 138
    shift $((sweep % 8))
    move_buffer 314 "$1"
    sweep=$((sweep + 1))
    sleep 0.15
done
xdotool mouseup 1
wait_for_line "MAIN:: MAP END HAS BEEN TRIGGERD" 10
grep -qF "MAIN:: dude is dead" "$WORK/game.log" && fail "the player died"
sleep 1
screenshot "$W" boss_tally

close_and_check_log
echo PASS
