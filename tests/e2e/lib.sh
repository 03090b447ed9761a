# Shared pieces of the end-to-end tests: a private X server, a private copy of the game, and
# helpers to wait for log lines, find windows and take screenshots.
# Usage from a test: source lib.sh "$build_dir" "$xclose"
set -u
BUILD_DIR=$1
XCLOSE=$2
ARTIFACTS="$BUILD_DIR/test-artifacts"
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d "${MORVANE_TEST_TMP:-/tmp}/e2e.XXXXXX")
GAME_PID=""
XVFB_PID=""

fail() {
    echo "FAIL: $*"
    [ -f "$WORK/game.log" ] && { echo "---- game log ----"; tail -n 60 "$WORK/game.log"; }
    exit 1
}

skip_or_fail() {
    if [ "${CI:-}" = "true" ]; then fail "$*"; fi
    echo "SKIP: $*"
    exit 77
}

cleanup_e2e() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    rm -rf "$WORK"
}
trap cleanup_e2e EXIT

# Starts a private Xvfb and exports DISPLAY.
start_x() {
    command -v Xvfb >/dev/null || skip_or_fail "Xvfb is not installed"
    command -v xdotool >/dev/null || skip_or_fail "xdotool is not installed"
    exec 9<> "$WORK/displayfd"
    Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset -r >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local n=""
    for _ in $(seq 1 100); do
        n=$(head -n1 "$WORK/displayfd" 2>/dev/null | tr -d '[:space:]')
        [ -n "$n" ] && break
        sleep 0.05
    done
    [ -n "$n" ] || skip_or_fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$n"
    for _ in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    fail "X server $DISPLAY not answering"
}

# Copies the game and its data folder into $WORK/game, so a test may break its own copy.
copy_game() {
    mkdir -p "$WORK/game"
    cp "$BUILD_DIR/morvane" "$WORK/game/"
    cp -r "$BUILD_DIR/data" "$WORK/game/data"
    [ -f "$BUILD_DIR/allegro5.cfg" ] && cp "$BUILD_DIR/allegro5.cfg" "$WORK/game/"
    GAME_DIR="$WORK/game"
}

# start_game [arguments...]: starts the copy with its output in $WORK/game.log.
start_game() {
    (cd "$WORK" && exec "$GAME_DIR/morvane" "$@" >"$WORK/game.log" 2>"$WORK/game.err") &
    GAME_PID=$!
}

# wait_for_line <fixed text> [seconds]
wait_for_line() {
    local text=$1 secs=${2:-30}
    local end=$((SECONDS + secs))
    while [ $SECONDS -lt $end ]; do
        grep -qF -- "$text" "$WORK/game.log" 2>/dev/null && return 0
        kill -0 "$GAME_PID" 2>/dev/null || { grep -qF -- "$text" "$WORK/game.log" && return 0; fail "game exited before \"$text\""; }
        sleep 0.1
    done
    fail "no \"$text\" within ${secs}s"
}

# wait_for_exit [seconds]: sets EXIT_STATUS.
wait_for_exit() {
    local secs=${1:-20}
    local end=$((SECONDS + secs))
    while kill -0 "$GAME_PID" 2>/dev/null; do
        [ $SECONDS -lt $end ] || fail "game did not exit within ${secs}s"
        sleep 0.1
    done
    wait "$GAME_PID"
    EXIT_STATUS=$?
    GAME_PID=""
}

# find_window <name regex> [seconds]: prints the window id.
find_window() {
    local name=$1 secs=${2:-20}
    local end=$((SECONDS + secs)) w=""
    while [ $SECONDS -lt $end ]; do
        w=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}

# screenshot <window> <name>: saves $ARTIFACTS/<name>.png and fails when it is all black.
screenshot() {
    local w=$1 name=$2
    import -window "$w" "$ARTIFACTS/$name.png" 2>/dev/null || fail "screenshot failed"
    local max
    max=$(convert "$ARTIFACTS/$name.png" -colorspace Gray -format '%[fx:maxima]' info: 2>/dev/null)
    awk -v m="$max" 'BEGIN { exit !(m > 0.05) }' || fail "screenshot $name is all black (max $max)"
}

# differing_pixels <name> <name>: how many pixels of two screenshots differ beyond a small fuzz.
differing_pixels() {
    compare -metric AE -fuzz 5% "$ARTIFACTS/$1.png" "$ARTIFACTS/$2.png" null: 2>&1 | awk '{ print int($1) }'
}

# wait_for_screen <window> <name> <reference> <unlike|like|settled> [seconds]: takes screenshot <name>
# until it settles (two shots 0.3 s apart agree) unlike the reference screenshot (over 100000 pixels
# differ), like it (under 500 differ), or at all. Fails when that does not happen in time.
wait_for_screen() {
    local w=$1 name=$2 ref=$3 want=$4 secs=${5:-10}
    local end=$((SECONDS + secs)) d settled
    while [ $SECONDS -lt $end ]; do
        screenshot "$w" "$name"
        sleep 0.3
        screenshot "$w" "${name}_settled"
        settled=$(differing_pixels "$name" "${name}_settled")
        d=$(differing_pixels "$ref" "$name")
        if [ "$settled" -lt 500 ]; then
            if [ "$want" = settled ]; then return 0; fi
            if [ "$want" = unlike ] && [ "$d" -gt 100000 ]; then return 0; fi
            if [ "$want" = like ] && [ "$d" -lt 500 ]; then return 0; fi
        fi
        sleep 0.2
    done
    fail "screen $name is not $want $ref within ${secs}s ($d pixels differ)"
}

# expect_in_order <line>...: the fixed texts appear in the log in this order.
expect_in_order() {
    local pos=0 text n
    for text in "$@"; do
        n=$(grep -nF -- "$text" "$WORK/game.log" | awk -F: -v p="$pos" '$1 > p { print $1; exit }')
        [ -n "$n" ] || fail "log line \"$text\" missing or out of order"
        pos=$n
    done
}

# Waits for the first cut scene of the story to start and skips it with space once the game
# allows that (3 s after it started).
skip_cut_scene() {
    wait_for_line "playing cut scene." "${1:-30}"
    sleep 3.3
    xdotool key --delay 30 space
}

# Waits for the started game's main loop and focuses its window; sets W to the window id. The
# words, if any, say which run it is in the failure ("no game window on the second run").
focus_game_window() {
    wait_for_line "    entering main loop.... "
    W=$(find_window '^Morvane\.$') || fail "no game window${1:+ $1}"
    xdotool windowfocus --sync "$W" 2>/dev/null
}

# Starts a private copy of the game on a private X server, waits for its main loop and focuses
# its window; sets W to the window id.
# With --no-zombies the first level's map loses its zombies (loose files), for tests of the
# player and the HUD that a death must not cut short.
start_game_at_menu() {
    start_x
    copy_game
    if [ "${1:-}" = "--no-zombies" ]; then
        rm -f "$GAME_DIR/data/data._g"
        awk 'skip > 0 { skip--; next } $0 == "<zombie>" { skip = 3; next } { print }' \
            "$GAME_DIR/data/map_00.txt" >"$WORK/map_00.txt" && mv "$WORK/map_00.txt" "$GAME_DIR/data/map_00.txt"
    fi
    start_game
    focus_game_window
}

# Closes the level's message panel (objectives or a hint) with a click on its "OK", on the
# 1024x768 display over a 320x240 buffer. "OK" is x 225..305 on the buffer and 15..29 below the
# panel's top; the panel is 50 pixels plus 12 a line high (0 to 10 lines), so "OK" has its middle
# at y 212 - 12 * lines. The clicks climb those 11 places: the one inside starts the slide-out,
# which carries the box down, away from the rest. With no panel up the clicks are attacks.
# Returns once two frames in a row (told apart by the game's cursor, moved a pixel between them)
# show the panel's edges (buffer x 9 and 309, from y 60 down) alike: the panel has slid away, or
# was not there. Anything moving across those edges only makes it wait longer.
close_panel() {
    local x=266 end=$((SECONDS + 20))
    panel_clicks
    move_buffer "$x" 92
    wait_for_cursor "$x" 92 "$WORK/panel_a.ppm"
    while :; do
        x=$((533 - x)) # 266, 267, 266, ...
        move_buffer "$x" 92
        wait_for_cursor "$x" 92 "$WORK/panel_b.ppm"
        [ "$(panel_edges "$WORK/panel_a.ppm")" = "$(panel_edges "$WORK/panel_b.ppm")" ] && return 0
        [ $SECONDS -lt $end ] || fail "the message panel did not slide away"
        mv "$WORK/panel_b.ppm" "$WORK/panel_a.ppm"
    done
}

# The clicks on the 11 places of a message panel's "OK" (see close_panel), without waiting for
# anything: the soak sends them on whatever screen its random play is on.
panel_clicks() {
    local n
    for n in $(seq 0 10); do
        xdotool mousemove --window "$W" 848 "$(awk -v n="$n" 'BEGIN { printf "%d", (212 - 12 * n) * 3.2 }')" 2>/dev/null
        xdotool click 1 2>/dev/null
    done
}

# panel_edges <picture>: a checksum of the display columns of the message panel's left and right
# edges, below the top bar.
panel_edges() {
    convert "$1" \( -clone 0 -crop 1x576+30+192 \) \( -clone 0 -crop 1x576+990+192 \) -delete 0 +repage \
        +append ppm:- | md5sum
}

# The pointer over back-buffer pixel (bx, by) of the default 1024x768 window over a 320x240
# buffer (3.2 display pixels a buffer pixel), at the middle of that pixel.
move_buffer() {
    xdotool mousemove --window "$W" $(( ($1 * 32 + 16) / 10 )) $(( ($2 * 32 + 16) / 10 ))
}

# wait_for_cursor <bx> <by> [picture] [seconds]: takes screenshots (into <picture>, a .ppm; by
# default $WORK/cursor.ppm) until one shows the game's cursor with its red centre on back-buffer
# pixel (bx, by) of the default 1024x768 window. That frame was drawn after the game took every
# mouse event sent before the pointer went there, whatever the load on the machine.
wait_for_cursor() {
    local bx=$1 by=$2 pic=${3:-$WORK/cursor.ppm} secs=${4:-20}
    local x=$(( (bx * 32 + 16) / 10 )) y=$(( (by * 32 + 16) / 10 ))
    local end=$((SECONDS + secs))
    while [ $SECONDS -lt $end ]; do
        import -window "$W" "ppm:$pic" 2>/dev/null &&
            pixel_rgb "$pic" "$x" "$y" | awk '{ exit !($1 > 150 && $2 < 90 && $3 < 90) }' && return 0
        sleep 0.05
    done
    fail "the game's cursor is not drawn at $bx,$by within ${secs}s"
}

# A click on a menu's item at back-buffer pixel (bx, by) that the menu has taken when this
# returns: the pointer waits there for the game's cursor, clicks, and waits for the cursor again
# one pixel to the right (a frame after the click, with the pointer still on the item).
click_menu() {
    move_buffer "$1" "$2"
    wait_for_cursor "$1" "$2"
    xdotool click 1
    move_buffer $(($1 + 1)) "$2"
    wait_for_cursor $(($1 + 1)) "$2"
}

# A click on back-buffer pixel (bx, by) that the game has taken when this returns, whatever it
# led to: the pointer waits there for the game's cursor, clicks and moves one pixel right; then
# the frames are watched until the cursor has left (bx, by) (drawn a pixel on, or a screen without
# it, such as a cut scene) or the window is gone (the click ended the game).
click_buffer() {
    local x=$(( ($1 * 32 + 16) / 10 )) y=$(( ($2 * 32 + 16) / 10 )) end=$((SECONDS + 20))
    move_buffer "$1" "$2"
    wait_for_cursor "$1" "$2"
    xdotool click 1
    move_buffer $(($1 + 1)) "$2" 2>/dev/null # the click may have closed the window
    while [ $SECONDS -lt $end ]; do
        # import waits for a window to be picked by hand when its window is gone: ask X first,
        # and let it not wait long when the window goes in between.
        xwininfo -id "$W" >/dev/null 2>&1 || return 0
        timeout 5 import -window "$W" "ppm:$WORK/click.ppm" 2>/dev/null &&
            pixel_rgb "$WORK/click.ppm" "$x" "$y" | awk '{ exit ($1 > 150 && $2 < 90 && $3 < 90) }' && return 0
        sleep 0.05
    done
    fail "no frame after the click at $1,$2 within 20s"
}

# The lobby's map (map_00.txt of the copy, read as a loose file from now on) without its
# zombies, people, companion, boss, fixtures, triggers and objectives, on standard output; sets
# START_COL and START_ROW to the player's start. Tests add what they need and write it back.
bare_lobby() {
    local map="$GAME_DIR/data/map_00.txt"
    rm -f "$GAME_DIR/data/data._g"
    read -r START_COL START_ROW < <(awk '/^<dude>/ { getline c; getline r; print c, r; exit }' "$map")
    [ -n "${START_ROW:-}" ] || fail "no player start in the lobby's map"
    awk '/^<objectives>/ { skip = 1 } skip { if (/^<\/objectives>/) skip = 0; next }
         /^<(zombie|civilian|npc|entity|boss)>$/ { getline; getline; getline; next }
         /^<trigger>$/ { getline t; getline; getline; if (t == "7") getline; next }
         { print }' "$map"
}

# walk_to_exit <key> [seconds]: holds the key until the level ends (the log's map-end line); fails
# when it has not ended in time or the game is gone.
walk_to_exit() {
    local key=$1 secs=${2:-40}
    local end=$((SECONDS + secs))
    xdotool keydown "$key"
    until grep -qF "MAIN:: MAP END HAS BEEN TRIGGERD" "$WORK/game.log"; do
        if [ $SECONDS -ge $end ] || ! kill -0 "$GAME_PID" 2>/dev/null; then
            xdotool keyup "$key"
            fail "the player did not reach the exit"
        fi
        sleep 0.1
    done
    xdotool keyup "$key"
}

# Starts the game, begins a new story from the main menu, skips the opening cut scene and waits
# for the first level; sets W to the window id.
start_new_story() {
    start_game
    focus_game_window
    click_buffer 220 67 # "Start New Game"
    skip_cut_scene
    wait_for_line " done game.setup();" 60
}

# Closes the game's window and expects a clean exit and a log without problems (the first run's
# note that no user state exists yet is no problem).
close_and_check_log() {
    "$XCLOSE" "$W"
    wait_for_exit 20
    [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
    grep -viF "user state file open error" "$WORK/game.log" | grep -qiE "message box:|error|failed|out of bounds" &&
        fail "the log reports a problem"
}

# wait_for_count <fixed text> <n> [seconds]: waits until the log holds the text on n lines.
wait_for_count() {
    local text=$1 want=$2 secs=${3:-30}
    local end=$((SECONDS + secs))
    while [ "$(grep -cF -- "$text" "$WORK/game.log" 2>/dev/null)" -lt "$want" ]; do
        [ $SECONDS -lt $end ] || fail "fewer than $want lines \"$text\" within ${secs}s"
        kill -0 "$GAME_PID" 2>/dev/null || [ "$(grep -cF -- "$text" "$WORK/game.log")" -ge "$want" ] ||
            fail "game exited before $want lines \"$text\""
        sleep 0.1
    done
}

# window_size <window>: prints the window's inner size as WxH.
window_size() {
    xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# find_game_process <executable> <old pid> [seconds]: a copy of the game that the game started
# itself (not a child of the test): sets GAME_PID to the process running <executable> other than
# <old pid>, so that the helpers above and the clean-up look after it.
find_game_process() {
    local exe=$1 old=$2 secs=${3:-20} p
    local end=$((SECONDS + secs))
    while [ $SECONDS -lt $end ]; do
        for p in $(pgrep -f -- "^$exe( |\$)"); do
            [ "$p" != "$old" ] && [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$exe" ] &&
                { GAME_PID=$p; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# wait_for_gone <pid> [seconds]: waits for a process that is not the test's child to end.
wait_for_gone() {
    local pid=$1 secs=${2:-20}
    local end=$((SECONDS + secs))
    # A finished process that nobody has reaped yet counts as gone.
    while kill -0 "$pid" 2>/dev/null && [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" != Z ]; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
}

# pixel_rgb <picture> <x> <y>: the colour of a display pixel of a screenshot, as "r g b" (0..255).
pixel_rgb() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# open_fd_count <pid>: how many files the process holds open.
open_fd_count() {
    ls "/proc/$1/fd" 2>/dev/null | wc -l
}
