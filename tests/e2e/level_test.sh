#!/usr/bin/env bash
# A level runs without the menus: map 1 is set up from the data set, drawn while the player walks
# and the camera follows, pictured, and cleaned up in order. A copy of the data with a picture
# missing abandons the set-up with its box and still cleans up.
source "$(dirname "$0")/lib.sh" "$1" "$2"
DRIVER="$BUILD_DIR/tests/level_driver"
[ -x "$DRIVER" ] || fail "no level driver at $DRIVER"
start_x
copy_game
PIC="$ARTIFACTS/level_map01.png"
rm -f "$PIC"
timeout 120 "$DRIVER" "$GAME_DIR/data" 1 "$PIC" 240 >"$WORK/game.log" 2>"$WORK/game.err"
status=$?
[ "$status" -eq 0 ] || fail "driver exit status $status"
expect_in_order "PHYFS installed." "loading map: levelid = 1   worldManager.level/getWorldInfo..." \
    "loading map specific sheets: levelid= 1" "worldManager.setupWorld();" "worldManager.loadTiles();" \
    " splatterManager.setup();" " entityManager.setup();" "  worldManager.loadWorld();" \
    "  soundManager.playStream_f();" " boss.setup();" " done game.setup();" "level 1 set up" "camera moved from" \
    " cleaning:    powerupManager.clearAll();" " cleaning:  triggerManager.cleanup();" \
    " cleaning:  soundManager.stopAll();" " cleaning:  splatterManager.cleanup();" \
    " cleaning: zombieManager.cleanup();" " cleaning:  civilianManager.cleanup();" \
    " cleaning:  worldManager.cleanupTiles();" " cleaning: worldManager.clearWorld();" \
    " cleaning: projectileManager.cleanup();" " cleaning: BITMAPS;" " cleaning: BITMAPS: office_floor...." \
    " cleaning: BITMAPS: zombies...." " cleaning:  atlas.cleanup();" "now all clean" "driver done"
grep -q "message box:" "$WORK/game.log" && fail "a message box was shown"
# The camera followed the player right and down.
read -r x0 y0 x1 y1 < <(sed -n 's/^camera moved from \(-\?[0-9]*\),\(-\?[0-9]*\) to \(-\?[0-9]*\),\(-\?[0-9]*\)$/\1 \2 \3 \4/p' "$WORK/game.log")
[ -n "${y1:-}" ] || fail "no camera line"
[ "$x1" -gt "$x0" ] || fail "camera did not move right ($x0 -> $x1)"
[ "$y1" -gt "$y0" ] || fail "camera did not move down ($y0 -> $y1)"
# The picture shows the world: not black, and many colours (floor, tiles, player).
[ -f "$PIC" ] || fail "no picture saved"
max=$(convert "$PIC" -colorspace Gray -format '%[fx:maxima]' info:)
awk -v m="$max" 'BEGIN { exit !(m > 0.05) }' || fail "the level picture is all black (max $max)"
colours=$(convert "$PIC" -format '%k' info:)
[ "$colours" -ge 24 ] || fail "the level picture has only $colours colours"

# A picture missing from the data: the box, no play, and a full clean-up.
rm -f "$GAME_DIR/data/data._g" "$GAME_DIR/data/particles.png"
timeout 60 "$DRIVER" "$GAME_DIR/data" 1 "$WORK/none.png" 10 >"$WORK/game.log" 2>"$WORK/game.err"
status=$?
[ "$status" -eq 3 ] || fail "driver exit status $status with particles.png missing"
expect_in_order "message box: Failed to load particles. image!" "set-up of level 1 failed" \
    " cleaning: BITMAPS;" " cleaning:  atlas.cleanup();" "now all clean" "driver done"
grep -qF "loading map: levelid" "$WORK/game.log" && fail "the set-up went on after the missing picture"
echo PASS
