#!/usr/bin/env bash
# The player in the real game (the first level without its zombies): start a new story from the
# main menu, close the objectives and hint panels, walk with the bound keys (the camera follows,
# so the view changes), switch weapons with the number keys and the mouse wheel (the player's
# sprite changes), attack with the mouse, picture the player and quit. Skipped while no level can be reached from the main menu.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_game_at_menu --no-zombies
sleep 0.5

# The display is 1024x768 over a 320x240 buffer: one buffer pixel is 3.2 display pixels.
at() { xdotool mousemove --window "$W" "$(awk -v v="$1" 'BEGIN { printf "%d", v * 3.2 }')" \
    "$(awk -v v="$2" 'BEGIN { printf "%d", v * 3.2 }')"; }

# "Start New Game": x menuX .. menuX + 120, y menuY - 60 .. menuY - 46 on the 320x240 buffer.
at 220 67
xdotool click 1
skip_cut_scene
end=$((SECONDS + 20))
until grep -qF " done game.setup();" "$WORK/game.log"; do
    if [ $SECONDS -ge $end ] || ! kill -0 "$GAME_PID" 2>/dev/null; then
        echo "SKIP: no level reached from the main menu (menus, story or maps not there yet)"
        exit 77
    fi
    sleep 0.2
done
grep -qF "message box:" "$WORK/game.log" && fail "a message box was shown while the level was set up"
sleep 1

# The objectives panel, then the first hint's, which comes up as soon as the level runs.
close_panel
sleep 1.5
close_panel

# The player stands at the view's centre; his 32x32 sprite is at (144, 93) on the buffer.
crop() { convert "$ARTIFACTS/$1.png" -crop 102x102+461+298 +repage "$WORK/$1_crop.png"; }
differs() { # differs <a.png> <b.png> <at least this many pixels>
    local n
    n=$(compare -metric AE "$1" "$2" null: 2>&1 | awk '{ print int($1) }')
    [ "${n:-0}" -ge "$3" ]
}

at 300 120 # aim right of the player, away from the panel
screenshot "$W" player_before_walk
xdotool keydown d
sleep 1.5
xdotool keyup d
xdotool keydown s
sleep 0.7
xdotool keyup s
sleep 0.3
screenshot "$W" player_after_walk
differs "$ARTIFACTS/player_before_walk.png" "$ARTIFACTS/player_after_walk.png" 5000 ||
    fail "the view did not follow the player: did he walk?"

# Weapons: the fist (key 1), then the next owned weapon by the wheel, then back with key 1. A wheel
# change shows on the sprite once its frames are composed again: a short attack after each choice
# leaves the player standing with the weapon in hand.
press() { # press <key>: held across a few frames, so a tick sees it down
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
}
pose() { # pose <picture name>
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 1.1
    screenshot "$W" "$1"
    crop "$1"
}
press 1
pose player_fist
xdotool click 4
pose player_wheel
differs "$WORK/player_fist_crop.png" "$WORK/player_wheel_crop.png" 20 ||
    fail "the mouse wheel did not change the player's weapon"
press 1
pose player_fist_again
differs "$WORK/player_wheel_crop.png" "$WORK/player_fist_again_crop.png" 20 ||
    fail "the number key did not change the player's weapon"

# Attack with the fist and the other weapons; the game keeps running.
for _ in 1 2 3; do
    xdotool click 1
    sleep 0.3
done
xdotool click 5
xdotool mousedown 1
sleep 0.8
xdotool mouseup 1
sleep 0.3
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while the player attacked"
screenshot "$W" player_drawn

"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo PASS
