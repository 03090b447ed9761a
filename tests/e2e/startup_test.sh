#!/usr/bin/env bash
# The game starts, logs its start-up in order, draws the main menu and shuts down cleanly when
# its window is closed.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_x
copy_game
start_game
wait_for_line "    entering main loop.... "
expect_in_order " USER_DATA_PATH = " " ALLEGRO_RESOURCES_PATH = $GAME_DIR/data/" "display size: 1024x768 widescreen:0   bufW:320" \
    "Maximum Texture Size for your video hardware is:" "PHYFS installed." "Current working directory is " \
    "RELEASE MODE" "    entering main loop.... "
grep -qF " USER_DATA_PATH = $XDG_DATA_HOME/morvane/" "$WORK/game.log" || fail "user folder is not under XDG_DATA_HOME"
W=$(find_window '^Morvane\.$') || fail "no game window"
sleep 1
screenshot "$W" startup_main_menu
"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
expect_in_order "cleaning up sg.cleanup();" "cleaning up    soundManager.cleanup();" \
    "cleaning up   levelManager.cleanup();" "cleaning up    menuManager.cleanup();" "cleaning up    ui.cleanup();" \
    "cleaning up    al_destroy_bitmap(menuBackground);;" "cleaning up al_destroy_bitmap(buf);" \
    "cleaning up   al_destroy_timer(timer);" "cleaning up  al_destroy_display(display);" \
    "cleaning up  al_destroy_event_queue(event_queue);"
echo PASS
