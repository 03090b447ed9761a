#!/usr/bin/env bash
# The log is written a line at a time, so the log of a game killed in the middle of a frame holds
# that frame's lines up to the moment it died (the end of every frame flushes the log anyway, so
# only a death inside a frame tells). The story's step into the lobby logs a few lines ("unlocking:
# 1", " loading The Lobby", "loading map: ...") and then opens the lobby's map, all in one frame;
# here the map is a named pipe, so the game stops inside that frame until the test, holding the
# pipe's other end, sees it there. The game is then killed with SIGKILL, which flushes nothing, and
# the log must hold the frame's lines so far.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_x
copy_game
rm -f "$GAME_DIR/data/data._g" # loose files, so the map can be a pipe
start_game
focus_game_window
MAP="$GAME_DIR/data/map_00.txt"
mv "$MAP" "$WORK/map_00.txt"
mkfifo "$MAP"
# The pipe's writer: opening it waits for the game to open the map; it then writes nothing, so
# the game waits in its first read.
(exec 3>"$MAP" && : >"$WORK/map_opened" && exec sleep 600) &
WRITER=$!
trap 'kill "$WRITER" 2>/dev/null; cleanup_e2e' EXIT

click_buffer 220 67 # "Start New Game"
skip_cut_scene
end=$((SECONDS + 60))
until [ -e "$WORK/map_opened" ]; do
    [ $SECONDS -lt $end ] || fail "the game did not open the lobby's map within 60s"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before it opened the lobby's map"
    sleep 0.05
done
kill -KILL "$GAME_PID"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 137 ] || fail "the game was not killed (exit status $EXIT_STATUS)"
expect_in_order "finished cut scene. going to progress story." "unlocking: 1" " loading The Lobby" \
    "loading map: levelid = 0"
grep -qF " done game.setup();" "$WORK/game.log" && fail "the game got past the lobby's map"
echo PASS
