#!/usr/bin/env bash
# The window takes the stored screen mode: the first run copies the default (1024x768), a stored
# 1280x720 opens a wide window with the 400-pixel buffer, a window larger than the desktop is made
# to fit it, and a broken file falls back to the defaults without harm.
source "$(dirname "$0")/lib.sh" "$1" "$2"
CONFIG="$XDG_DATA_HOME/morvane/screenres.txt"

# run_until_menu <expected display line>: starts the game, checks the log and the window's size.
run_until_menu() {
    local want=$1 w h
    : >"$WORK/game.log"
    start_game
    wait_for_line "    entering main loop.... "
    grep -qF "$want" "$WORK/game.log" || fail "expected \"$want\""
    W=$(find_window '^Morvane\.$') || fail "no game window"
    w=$(xwininfo -id "$W" | awk '/Width:/ { print $2 }')
    h=$(xwininfo -id "$W" | awk '/Height:/ { print $2 }')
    WINDOW_SIZE="${w}x${h}"
    "$XCLOSE" "$W"
    wait_for_exit 20
    [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
}

start_x
copy_game
run_until_menu "display size: 1024x768 widescreen:0   bufW:320"
[ "$WINDOW_SIZE" = "1024x768" ] || fail "first run window $WINDOW_SIZE"
grep -qF "copied $GAME_DIR/data/DEFAULT_screenres.txt to $CONFIG" "$WORK/game.log" || fail "no first-run copy"
cmp -s "$CONFIG" "$GAME_DIR/data/DEFAULT_screenres.txt" || fail "the copy differs from the default"

printf '1280\n720\ntrue\nfalse\n' >"$CONFIG"
run_until_menu "display size: 1280x720 widescreen:1   bufW:400"
[ "$WINDOW_SIZE" = "1280x720" ] || fail "stored mode window $WINDOW_SIZE"
grep -qF "copied " "$WORK/game.log" && fail "an existing choice was overwritten"

# A window larger than the 1280x1024 desktop is made to fit it.
printf '4400\n4400\nfalse\nfalse\n' >"$CONFIG"
run_until_menu "display size: 1280x1024 widescreen:0   bufW:320"
[ "$WINDOW_SIZE" = "1280x1024" ] || fail "a window of 4400x4400 opened as $WINDOW_SIZE"

head -c 300 /dev/urandom >"$CONFIG"
run_until_menu "display size: "
[ -n "$WINDOW_SIZE" ] || fail "no window with a broken file"
echo PASS
