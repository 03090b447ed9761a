#!/usr/bin/env bash
# Weapons break things in a real level: the test's own copy of the lobby gives the player a shotgun
# and molotovs, puts a glass wall five columns to the right of the start and leaves out the texts
# that would open the message panel. From the main menu
# the story reaches the lobby; a shotgun blast breaks the glass and a bottle thrown at the wall
# sets it on fire. The screenshots differ where the wall stands, and the log shows no error.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_x
copy_game
MAP="$GAME_DIR/data/map_00.txt"
rm -f "$GAME_DIR/data/data._g" # the loose files are read, with the changed map
read -r col row < <(awk '/^<dude>/ { getline c; getline r; print c, r; exit }' "$MAP")
[ -n "${row:-}" ] || fail "no player start in the lobby's map"
# No objectives and no hint texts: no panel pauses the level, so every click is an attack. No
# zombies either (nor the trigger that ends the level when none is left): nothing interrupts.
{
    awk '/^<objectives>/ { skip = 1 } skip { if (/^<\/objectives>/) skip = 0; next }
         /^<zombie>/ { getline; getline; getline; next }
         /^<trigger>/ { getline t; if (t == "7") { getline; getline; getline; next }
                        if (t == "4") { getline; getline; next } print; print t; next }
         { print }' "$MAP" | sed '/^<INV_FIST>$/a <INV_SHOTGUN>\n12\n<INV_MOLITOV>\n4'
    for r in $(seq $((row - 6)) $((row + 6))); do printf '<tile>\n0\n%d\n%d\n' $((col + 5)) "$r"; done
} >"$WORK/map.txt"
mv "$WORK/map.txt" "$MAP"
grep -q '^<INV_MOLITOV>$' "$MAP" || fail "the test map was not written"
grep -q '^<zombie>$' "$MAP" && fail "the test map still has zombies"

start_game
focus_game_window
sleep 0.5

# The display is 1024x768 over a 320x240 buffer: one buffer pixel is 3.2 display pixels.
at() { xdotool mousemove --window "$W" "$(awk -v v="$1" 'BEGIN { printf "%d", v * 3.2 }')" \
    "$(awk -v v="$2" 'BEGIN { printf "%d", v * 3.2 }')"; }
at 220 67 # "Start New Game"
xdotool click 1
skip_cut_scene
end=$((SECONDS + 30))
until grep -qF " done game.setup();" "$WORK/game.log"; do
    [ $SECONDS -lt $end ] && kill -0 "$GAME_PID" 2>/dev/null || fail "the story did not reach the lobby"
    sleep 0.2
done
sleep 1

press() { # press <key>: held across a few frames, so a tick sees it down
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
}
# The player stands at the view's centre (160, 120); the wall is 80 buffer pixels to his right,
# 13 cells of 4 pixels from top to bottom: picture the region around it.
crop() { convert "$ARTIFACTS/$1.png" -crop 200x300+640+230 +repage "$WORK/$1_wall.png"; }
differs() { # differs <a> <b> <at least this many pixels>
    local n
    n=$(compare -metric AE "$WORK/$1_wall.png" "$WORK/$2_wall.png" null: 2>&1 | awk '{ print int($1) }')
    echo "$1 -> $2: $n pixels differ"
    [ "${n:-0}" -ge "$3" ]
}

at 240 120 # on the wall
press 6    # the shotgun
sleep 0.3
screenshot "$W" combat_before
crop combat_before
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
sleep 1.2 # the shards settle into the floor
screenshot "$W" combat_glass
crop combat_glass
differs combat_before combat_glass 400 || fail "the shotgun left the glass wall as it was"

press 8        # the molotov
at 270 120     # thrown past the wall, it breaks on the glass
sleep 0.3
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
sleep 1.6 # the flight, the blast, then the flames
screenshot "$W" combat_fire
crop combat_fire
differs combat_glass combat_fire 400 || fail "the molotov set nothing on fire at the wall"
# Flames are bright orange: the fire picture has more of them at the wall than before.
orange() { convert "$WORK/$1_wall.png" -fx '(r > 0.8 && g > 0.3 && g < 0.8 && b < 0.3) ? 1 : 0' \
    -format '%[fx:int(mean * w * h)]' info:; }
before=$(orange combat_glass)
after=$(orange combat_fire)
echo "orange pixels at the wall: $before -> $after"
[ "$after" -gt $((before + 50)) ] || fail "no flames at the wall ($before -> $after orange pixels)"

kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during the fight"
"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
# The first run has no user state yet and says so ("User state file open error"); that is no problem.
grep -viF "user state file open error" "$WORK/game.log" | grep -qiE "message box:|error|failed|out of bounds" &&
    fail "the log reports a problem"
echo PASS
