#!/usr/bin/env bash
# With the HUD sheet missing from archive and folder, the game shows its error box and, once the
# box is answered, ends with a failure status instead of hanging.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_x
copy_game
rm -f "$GAME_DIR/data/UI.png"
(cd "$GAME_DIR/data" && zip -q -d data._g UI.png) || fail "could not take UI.png out of the archive"
start_game
B=$(find_window '^Error$' 30) || fail "no error box"
screenshot "$B" missing_ui_error_box
xdotool windowfocus --sync "$B" 2>/dev/null
xdotool key Return
wait_for_exit 20
[ "$EXIT_STATUS" -ne 0 ] || fail "a missing UI.png must not exit with success"
grep -qF "    entering main loop.... " "$WORK/game.log" && fail "reached the loop without UI.png"
echo PASS
