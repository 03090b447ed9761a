#!/usr/bin/env bash
# A colleague is led out: the test's own copy of the lobby holds no zombies, companion, fixtures or
# panel texts, and of its people and triggers only two: one colleague a cell right of the
# player's start, and the exit 19 columns further right, farther than half a screen from where
# the colleague stands. From the main menu the story reaches the lobby; the player walks right,
# the colleague follows him, and when he reaches the exit the tally reads " Rescued 1 of 1
# persons." (its two numbers drawn alike, unlike the "0" of " Dispatched 0 of 0 zombies.").
# A colleague left standing would be off screen at the exit and not counted.
source "$(dirname "$0")/lib.sh" "$1" "$2"
start_x
copy_game
MAP="$GAME_DIR/data/map_00.txt"
{
    bare_lobby
    printf '<civilian>\n0\n%d\n%d\n' $((START_COL + 1)) "$START_ROW"
    printf '<trigger>\n1\n%d\n%d\n' $((START_COL + 20)) "$START_ROW"
} >"$WORK/map.txt"
mv "$WORK/map.txt" "$MAP"
[ "$(grep -c '^<civilian>$' "$MAP")" -eq 1 ] || fail "the test map was not written"
grep -qE '^<(zombie|npc|entity)>$' "$MAP" && fail "the test map still has zombies, a companion or fixtures"

start_new_story
wait_for_line "create civilian:    curCivilian: 1 at $((START_COL + 1)),$START_ROW" 5
sleep 1
move_buffer 300 18 # out of the way
sleep 0.3
screenshot "$W" rescue_start

# Walk right until the exit ends the level (the exit is about 3 s of walking away).
walk_to_exit d
# The tally fades in over 5 s and counts one step a frame.
sleep 7
screenshot "$W" rescue_tally

# The tally's text is white on black: the lines " Dispatched ..." at buffer y 110 and
# " Rescued ..." at y 130, from x 110. Back to buffer pixels, then the words of each line.
convert "$ARTIFACTS/rescue_tally.png" -filter box -resize 320x240! -crop 210x13+110+109 +repage \
    -colorspace Gray -threshold 50% -compress none "$WORK/dispatched.pbm"
convert "$ARTIFACTS/rescue_tally.png" -filter box -resize 320x240! -crop 210x13+110+129 +repage \
    -colorspace Gray -threshold 50% -compress none "$WORK/rescued.pbm"
verdict=$(python3 - "$WORK/dispatched.pbm" "$WORK/rescued.pbm" <<'EOF'
import sys

def words(path):
    """The line's words as tuples of pixel columns, split at gaps of 3 or more empty columns."""
    data = open(path).read().split()
    w, h = int(data[1]), int(data[2])
    bits = [int(b) for b in "".join(data[3:])]
    # ImageMagick writes white as 0 in a plain bitmap.
    cols = [tuple(1 - bits[y * w + x] for y in range(h)) for x in range(w)]
    out, cur, gap = [], [], 0
    for c in cols:
        if any(c):
            if cur and gap >= 3:
                out.append(tuple(cur[: len(cur) - gap]))
                cur = []
            cur.append(c)
            gap = 0
        elif cur:
            cur.append(c)
            gap += 1
    if cur:
        out.append(tuple(cur[: len(cur) - gap]))
    return out

d, r = words(sys.argv[1]), words(sys.argv[2])
# "Dispatched 0 of 0 zombies." and "Rescued N of M persons.": five words each.
if len(d) != 5 or len(r) != 5:
    print("unreadable %d %d" % (len(d), len(r)))
elif d[1] != d[3]:
    print("unreadable zero")
elif r[1] == d[1]:
    print("none rescued")
elif r[1] != r[3]:
    print("not all rescued")
else:
    print("rescued all")
EOF
)
echo "tally: $verdict"
[ "$verdict" = "rescued all" ] || fail "the tally does not count the colleague led to the exit ($verdict)"

close_and_check_log
echo PASS
