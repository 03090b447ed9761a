#!/usr/bin/env bash
# The first level as the player meets it (without its zombies): the objectives panel slides in
# and holds the level (keys do not walk), a click beside "OK" leaves it, a click on "OK" slides it
# away and the level runs; the first hint's panel comes up and goes the same way, and the player
# walks. The HUD shows the health heart, and the game draws its own cursor centred on the mouse.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_game_at_menu --no-zombies
sleep 0.5

# The display is 1024x768 over a 320x240 buffer: one buffer pixel is 3.2 display pixels.
at() { xdotool mousemove --window "$W" "$(awk -v v="$1" 'BEGIN { printf "%d", v * 3.2 }')" \
    "$(awk -v v="$2" 'BEGIN { printf "%d", v * 3.2 }')"; }
# crop <picture> <x> <y> <w> <h> <out>: a part of a screenshot, in buffer pixels.
crop() {
    convert "$ARTIFACTS/$1.png" -crop "$(awk -v w="$4" -v h="$5" -v x="$2" -v y="$3" \
        'BEGIN { printf "%dx%d+%d+%d", w * 3.2, h * 3.2, x * 3.2, y * 3.2 }')" +repage "$WORK/$6.png"
}
changed() { # changed <a> <b>: how many pixels of two crops differ
    compare -metric AE -fuzz 3% "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 | awk '{ print int($1) }'
}
# rgb <picture> <x> <y>: the display pixel inside a buffer pixel, as "r g b".
rgb() {
    local x y
    x=$(awk -v v="$2" 'BEGIN { printf "%d", v * 3.2 + 1 }')
    y=$(awk -v v="$3" 'BEGIN { printf "%d", v * 3.2 + 1 }')
    convert "$ARTIFACTS/$1.png" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info:
}

# "Start New Game", then the opening scene runs into the first level.
at 220 67
xdotool click 1
wait_for_line " done game.setup();" 60
grep -qF "message box:" "$WORK/game.log" && fail "a message box was shown while the level was set up"
at 300 18 # the cursor stays out of the pictures compared below
sleep 1.2 # the panel is up after 500 ms
screenshot "$W" hud_objectives
crop hud_objectives 15 200 200 30 panel_up

# While the panel shows, the level waits: walking keys move nothing.
crop hud_objectives 0 30 320 60 world_before
xdotool keydown d
sleep 1
xdotool keyup d
# A click on the panel beside "OK" does not close it.
at 120 225
xdotool click 1
at 300 18
sleep 0.8
screenshot "$W" hud_still_up
crop hud_still_up 0 30 320 60 world_paused
crop hud_still_up 15 200 200 30 panel_still
n=$(changed world_before world_paused)
[ "$n" -lt 200 ] || fail "the level moved behind the objectives panel ($n pixels)"
n=$(changed panel_up panel_still)
[ "$n" -lt 200 ] || fail "a click beside OK changed the panel ($n pixels)"

# "OK" closes it. The player starts inside the first hint's reach: as soon as the level runs
# (within a check, 900 ms) the hint's panel slides in, lower than the objectives' (one line).
close_panel
at 300 18
sleep 1.5
screenshot "$W" hud_hint
crop hud_objectives 15 150 200 20 objectives_only
crop hud_hint 15 150 200 20 objectives_gone
n=$(changed objectives_only objectives_gone)
[ "$n" -gt 5000 ] || fail "the objectives panel did not go away after OK ($n pixels changed)"
crop hud_hint 15 215 200 15 hint_up
# "OK" closes the hint too, and the level runs.
close_panel
at 300 18
sleep 0.3
screenshot "$W" hud_play
crop hud_play 15 215 200 15 hint_gone
n=$(changed hint_up hint_gone)
[ "$n" -gt 5000 ] || fail "no hint panel came and went after the objectives ($n pixels changed)"

# The level runs again: the player walks and the view follows.
crop hud_play 0 30 320 60 world_resumed
xdotool keydown d
sleep 1
xdotool keyup d
at 200 60
sleep 0.3
screenshot "$W" hud_walked
crop hud_walked 0 30 320 60 world_walked
n=$(changed world_resumed world_walked)
[ "$n" -gt 2000 ] || fail "the player did not walk after OK ($n pixels changed)"

# The HUD: the full health heart at the top right, red.
read -r r g b < <(rgb hud_walked 309 12)
[ "$r" -gt 150 ] && [ "$g" -lt 100 ] && [ "$b" -lt 100 ] || fail "no red health heart at the top right ($r $g $b)"
# The cursor: a white ring around the mouse point with a red centre.
read -r r g b < <(rgb hud_walked 200 60)
[ "$r" -gt 150 ] && [ "$g" -lt 100 ] || fail "no cursor centre under the mouse ($r $g $b)"
read -r r g b < <(rgb hud_walked 205 60)
[ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ] || fail "no cursor ring around the mouse ($r $g $b)"

"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo PASS
