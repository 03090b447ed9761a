#!/usr/bin/env bash
# Another program destroys the game's window, at the main menu and again during a level: the game
# logs why and ends by itself with a failure status, not by a signal and without hanging.
source "$(dirname "$0")/lib.sh" "$1" "$2"

# expect_x_error_exit <when>: the game ends within a generous deadline with a status from 1 to 127
# and its log says which X error ended it.
expect_x_error_exit() {
    wait_for_exit 15
    [ "$EXIT_STATUS" -gt 0 ] && [ "$EXIT_STATUS" -lt 128 ] || fail "$1: exit status $EXIT_STATUS"
    grep -qE '^X error Bad[A-Za-z]+ \(request [0-9]+\.[0-9]+\): the game window or display is gone; quitting\.$' \
        "$WORK/game.log" || fail "$1: the log does not say which X error ended the game"
}

start_game_at_menu
sleep 0.5
xdotool windowclose "$W"
expect_x_error_exit "at the main menu"

mv "$WORK/game.log" "$WORK/game.menu.log"
start_new_story
sleep 1
xdotool windowclose "$W"
expect_x_error_exit "during a level"
echo PASS
