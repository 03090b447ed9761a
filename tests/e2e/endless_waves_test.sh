#!/usr/bin/env bash
# Endless mode: "The Lobby" picked in the "Endless Mode" menu plays with its fixed objectives text
# and none of the map's zombies; the first wave of 20 comes as soon as the panel is closed, and the
# next one, 30 zombies, once 30 s have passed on the game clock. The clock runs on behind the pause
# menu, so the test waits in it to keep the player alive: a resume at 20 s brings no wave, a resume
# after 30 s brings the second at once.
source "$(dirname "$0")/lib.sh" "$1" "$2"

# One line per zombie a wave tries to start, placed or refused.
starts() { grep -cE '^ (NOTHING ON |already (zombies|a TILE|Z) here\.)' "$WORK/game.log"; }
# Escape opens the pause menu; its "Resume" is at (220, 77).
pause() { xdotool key Escape; }
resume() { click_buffer 220 77; }
alive() { grep -qF "MAIN:: dude is dead" "$WORK/game.log" && fail "the player died $1"; }
sleep_until() { local left=$(($1 - SECONDS)); [ "$left" -gt 0 ] && sleep "$left"; }
# counter_width <file>: how wide the HUD's "kills/zombies" text at the bottom right of a screenshot
# is drawn, in display pixels (right-aligned: "0/0" is about 42, each further digit adds about 16);
# 0 for a picture without it.
counter_width() {
    convert "$1" -crop 110x30+870+738 +repage -colorspace Gray -threshold 85% -format '%@' info: |
        cut -dx -f1
}

# A player who has reached the first level (the lobby is unlocked) and plays on "Easy", where the
# zombies' hits count half: the test keeps the player alive through the few frames it plays.
start_x
copy_game
mkdir -p "$XDG_DATA_HOME/morvane"
{ cat "$GAME_DIR/data/DEFAULT_userstate.txt"; printf '<unlocked_level>\n1\n<difficulty>\n0\n'; } \
    >"$XDG_DATA_HOME/morvane/userstate"
start_game
focus_game_window

# "Endless Mode", then the lobby, the first cell of its grid (32 by 32 from (20, 50)).
click_buffer 220 103
move_buffer 36 66
sleep 0.3
screenshot "$W" endless_menu
click_buffer 36 66
wait_for_line " done game.setup();" 60
expect_in_order " done rebuilding ENDLESS level menu." "unlocking: 1" " loading The Lobby" " done game.setup();"

# The objectives panel holds the level: no zombie yet, neither from the map nor from a wave.
sleep 1.5
screenshot "$W" endless_objectives
[ "$(starts)" -eq 0 ] || fail "zombies were started before the level ran: $(starts)"

# "OK" (six lines of text: its middle at y 212 - 12 * 6): the first wave comes with the first tick
# after the panel has slid away. The pause menu keeps the player from its zombies.
click_buffer 265 140
wait_for_count " NOTHING ON " 1 15
pause
T1=$SECONDS
WAVE1=$(starts)
[ "$WAVE1" -ge 15 ] && [ "$WAVE1" -le 20 ] || fail "the first wave tried $WAVE1 zombies, not 20"
sleep 0.5
[ "$(starts)" -eq "$WAVE1" ] || fail "more zombies followed the first wave at once: $(starts)"
alive "in the first wave"

# 20 s on: the level runs for a moment and no wave comes. A screenshot taken in that moment shows
# the first wave's zombies in the HUD's count ("0/0" became "0/20" or a few less); when it caught
# a frame before the level's, the moment is taken again, a little longer.
before=$(counter_width "$ARTIFACTS/endless_objectives.png")
sleep_until $((T1 + 20))
seen=0
for wait in 0.2 0.5 1; do
    resume
    sleep "$wait"
    import -window "$W" "ppm:$WORK/wave1.ppm" 2>/dev/null
    pause
    seen=$(counter_width "$WORK/wave1.ppm")
    [ "$seen" -ge $((before + 10)) ] && break
    sleep 0.3
done
sleep 0.3
convert "$WORK/wave1.ppm" "$ARTIFACTS/endless_wave1.png"
[ "$seen" -ge $((before + 10)) ] || fail "the HUD's zombie count did not grow a digit ($before to $seen pixels)"
[ "$(starts)" -eq "$WAVE1" ] || fail "a second wave came before 30 s: $(starts) zombies"
alive "before the second wave"

# Past 30 s: the second wave, 30 zombies, comes with the first tick after the resume.
sleep_until $((T1 + 32))
resume
wait_for_count " NOTHING ON " $((WAVE1 + 1)) 15
sleep 0.3
screenshot "$W" endless_wave2
WAVE2=$(($(starts) - WAVE1))
[ "$WAVE2" -ge 25 ] && [ "$WAVE2" -le 30 ] || fail "the second wave tried $WAVE2 zombies, not 30"

"$XCLOSE" "$W"
wait_for_exit 20
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo PASS
