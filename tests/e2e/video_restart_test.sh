#!/usr/bin/env bash
# Picking another mode in the video menu restarts the game in it: the running copy saves the mode
# to "screenres.txt", shuts down and exits 0, and a new copy of the same executable with the same
# arguments and no handles of the old one opens its window at the new size with the wider buffer,
# and its video menu marks the new mode as the one in use.
source "$(dirname "$0")/lib.sh" "$1" "$2"
CONFIG="$XDG_DATA_HOME/morvane/screenres.txt"
ARGS=(--test-argument "two words")

# is_green <picture> <x> <y>: the display pixel is the green of the mode in use.
is_green() {
    local r g b
    read -r r g b < <(pixel_rgb "$ARTIFACTS/$1.png" "$2" "$3")
    [ "$g" -gt 150 ] && [ "$r" -lt 100 ] && [ "$b" -lt 100 ]
}

# The first run opens at the default 1024x768 over the 320x240 buffer.
start_x
copy_game
start_game "${ARGS[@]}"
focus_game_window
[ "$(window_size "$W")" = "1024x768" ] || fail "first window is $(window_size "$W")"
OLD_PID=$GAME_PID
sleep 1
OLD_FDS=$(open_fd_count "$OLD_PID")

# "Video Setup": the windowed modes stand in a row of 50 by 22 buffer-pixel buttons from (20, 70),
# 55 apart (the 1280x1024 screen offers five); 1024x768, the second, is marked.
click_buffer 220 139
move_buffer 5 235
sleep 0.3
screenshot "$W" video_menu_before
is_green video_menu_before 247 231 || fail "the video menu does not mark 1024x768"
is_green video_menu_before 423 231 && fail "the video menu marks 1280x720 before it was picked"

# "1280x720", the third: the old copy saves it, shuts down and starts the new one on its way out.
click_buffer 155 81
wait_for_exit 30
[ "$EXIT_STATUS" -eq 0 ] || fail "the old copy exited with $EXIT_STATUS"
expect_in_order "VIDEO MODE SWITCH TO: 2" "video mode change to: id=2" \
    "saving screen config to: " "cleaning up  al_destroy_event_queue(event_queue);" \
    "need to restart (video mode change)" "spawning self:$GAME_DIR/morvane"
grep -qF "could not start a new copy" "$WORK/game.log" && fail "the restart failed"
[ "$(cat "$CONFIG")" = "$(printf '1280\n720\ntrue\nfalse')" ] || fail "screenres.txt holds: $(cat "$CONFIG")"

# The new copy runs the same executable with the same arguments, writes on into the same log and
# opens a 1280x720 window over the 400x240 buffer.
find_game_process "$GAME_DIR/morvane" "$OLD_PID" 20 || fail "no new copy of the game started"
[ "$(readlink "/proc/$GAME_PID/exe")" = "$GAME_DIR/morvane" ] || fail "the new copy runs $(readlink "/proc/$GAME_PID/exe")"
tr '\0' '\n' <"/proc/$GAME_PID/cmdline" >"$WORK/cmdline"
printf '%s\n' "$GAME_DIR/morvane" "${ARGS[@]}" | cmp -s - "$WORK/cmdline" ||
    fail "the new copy's arguments: $(tr '\n' ' ' <"$WORK/cmdline")"
wait_for_line "display size: 1280x720 widescreen:1   bufW:400" 30
wait_for_count "    entering main loop.... " 2 30
sed -n '/^spawning self:/,$p' "$WORK/game.log" | grep -qF "copied " &&
    fail "the new copy replaced the stored mode with the default"
W=$(find_window '^Morvane\.$') || fail "no window from the new copy"
[ "$(window_size "$W")" = "1280x720" ] || fail "the new window is $(window_size "$W")"
xdotool windowfocus --sync "$W" 2>/dev/null
sleep 1
NEW_FDS=$(open_fd_count "$GAME_PID")
[ "$NEW_FDS" -le "$OLD_FDS" ] || fail "the new copy holds $NEW_FDS files open, the first one $OLD_FDS"

# Its video menu marks 1280x720. One buffer pixel is now 3.2 display pixels wide and 3 high, and
# the main menu's buttons start at x 200: "Video Setup" is at (260, 139).
xdotool mousemove --window "$W" 832 417
sleep 0.1
xdotool click 1
sleep 0.2
xdotool mousemove --window "$W" 16 705
sleep 0.3
screenshot "$W" video_menu_after
is_green video_menu_after 423 217 || fail "the new copy's video menu does not mark 1280x720"
is_green video_menu_after 247 217 && fail "the new copy's video menu still marks 1024x768"

"$XCLOSE" "$W"
wait_for_gone "$GAME_PID" 20 || fail "the new copy did not exit"
GAME_PID=""
echo PASS
