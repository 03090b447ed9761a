#!/usr/bin/env bash
# The game is killed (SIGKILL) again and again while it saves "userstate" as fast as clicks make
# it: the file is always one of the two states the saves alternate between, whole.
source "$(dirname "$0")/lib.sh" "$1" "$2"
USERSTATE="$XDG_DATA_HOME/morvane/userstate"
start_game_at_menu
OLD=$(cat "$GAME_DIR/data/DEFAULT_userstate.txt")
NEW=$(sed '/^<buzzwordsEnabled>$/{n;s/1/0/}' "$GAME_DIR/data/DEFAULT_userstate.txt")
[ "$OLD" != "$NEW" ] || fail "the two states are the same"

# One save: "Sound Setup", "Zombie Buzzwords: " (flips it), "OK" (saves).
save_cycle() {
    local x y
    for xy in "220 121" "220 113" "220 131"; do
        set -- $xy
        x=$(( ($1 * 32 + 16) / 10 ))
        y=$(( ($2 * 32 + 16) / 10 ))
        xdotool mousemove --window "$W" "$x" "$y" click 1 2>/dev/null || return
        sleep 0.04
    done
}

for round in $(seq 1 12); do
    ( while true; do save_cycle; done ) &
    CLICKER=$!
    wait_for_line "saving userstate" 20
    sleep "0.$(( RANDOM % 10 ))$(( RANDOM % 10 ))"
    kill -9 "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
    kill "$CLICKER" 2>/dev/null
    wait "$CLICKER" 2>/dev/null
    # the killed game's window goes when the X server notices; the next search must not find it
    for _ in $(seq 1 50); do
        xdotool getwindowname "$W" >/dev/null 2>&1 || break
        sleep 0.1
    done
    now=$(cat "$USERSTATE")
    [ "$now" = "$OLD" ] || [ "$now" = "$NEW" ] || { echo "$now"; fail "round $round: userstate is not whole"; }
    mv "$WORK/game.log" "$WORK/game.$round.log"
    start_game
    focus_game_window "in round $round"
    grep -qF "user state file open error" "$WORK/game.log" && fail "round $round: userstate unreadable"
done
"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo PASS
