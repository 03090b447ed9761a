#!/usr/bin/env bash
# A player's "userstate" and "screenres.txt" that the game cannot read (mode 000, the game run as a
# user who is not root) are never replaced: the game plays on the installation's defaults with a
# log line, and its first save of each moves the old file aside, byte for byte, before it writes
# its own. The next run reads the game's own files and leaves the kept ones alone.
source "$(dirname "$0")/lib.sh" "$1" "$2"

# The player: nobody when the test runs as root (as in CI), else the user running it.
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || skip_or_fail "setpriv is not installed"
    PLAYER_UID=$(id -u nobody) && PLAYER_GID=$(id -g nobody) || skip_or_fail "no user nobody"
    AS_PLAYER=(setpriv --reuid="$PLAYER_UID" --regid="$PLAYER_GID" --clear-groups --)
else
    PLAYER_UID=$(id -u)
    PLAYER_GID=$(id -g)
    AS_PLAYER=()
fi

# The game, its data and the player's folders, where the player can reach them.
PLAYER_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/morvane-player.XXXXXX")
trap 'cleanup_e2e; rm -rf "$PLAYER_ROOT"' EXIT
chmod 755 "$PLAYER_ROOT"
start_x
copy_game
mv "$GAME_DIR" "$PLAYER_ROOT/game"
GAME_DIR="$PLAYER_ROOT/game"
chmod -R a+rX "$GAME_DIR"
USER_DIR="$PLAYER_ROOT/data/morvane"
mkdir -p "$USER_DIR" "$PLAYER_ROOT/home" "$PLAYER_ROOT/config"

# Progress the default does not have: story index 2 and the first three entries unlocked.
awk 'prev == "<current_level>" { $0 = "2" } { print; prev = $0 }' "$GAME_DIR/data/DEFAULT_userstate.txt" \
    >"$WORK/userstate.player"
printf '<unlocked_level>\n0\n<unlocked_level>\n1\n<unlocked_level>\n2\n' >>"$WORK/userstate.player"
printf '1280\n720\ntrue\nfalse\n' >"$WORK/screenres.player"
cp "$WORK/userstate.player" "$USER_DIR/userstate"
cp "$WORK/screenres.player" "$USER_DIR/screenres.txt"
chown -R "$PLAYER_UID:$PLAYER_GID" "$PLAYER_ROOT/data" "$PLAYER_ROOT/home" "$PLAYER_ROOT/config"
chmod 000 "$USER_DIR/userstate" "$USER_DIR/screenres.txt"

# Starts the game as the player, with the player's folders.
start_as_player() {
    : >"$WORK/game.log"
    (cd "$PLAYER_ROOT" &&
        export XDG_DATA_HOME="$PLAYER_ROOT/data" XDG_CONFIG_HOME="$PLAYER_ROOT/config" HOME="$PLAYER_ROOT/home" &&
        exec "${AS_PLAYER[@]}" "$GAME_DIR/morvane" >"$WORK/game.log" 2>"$WORK/game.err") &
    GAME_PID=$!
}

# kept <file> <original>: the file is the player's, still unreadable to them, and byte for byte
# what it was (looked at through a moment's read permission when the test is not root).
kept() {
    [ "$(stat -c '%a %u' "$1")" = "0 $PLAYER_UID" ] || fail "$(basename "$1") is now $(stat -c '%a %u' "$1")"
    chmod u+r "$1"
    cmp -s "$1" "$2" || fail "$(basename "$1") is not the player's file"
    chmod 000 "$1"
}

# Closes the game, expects a clean exit and the player's files moved aside as they were.
close_keeping_aside() {
    "$XCLOSE" "$W"
    wait_for_exit 20
    [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS${1:+ $1}"
    kept "$USER_DIR/userstate.unreadable" "$WORK/userstate.player"
    kept "$USER_DIR/screenres.txt.unreadable" "$WORK/screenres.player"
}

start_as_player
focus_game_window
grep -qF "userstate cannot be read (Permission denied)" "$WORK/game.log" || fail "no log line for userstate"
grep -qF "screenres.txt cannot be read (Permission denied)" "$WORK/game.log" || fail "no log line for screenres.txt"
grep -qF "copied " "$WORK/game.log" && fail "a default was copied over an existing file"
grep -qF "display size: 1024x768" "$WORK/game.log" || fail "the default screen mode is not used"
kept "$USER_DIR/userstate" "$WORK/userstate.player"
kept "$USER_DIR/screenres.txt" "$WORK/screenres.player"

# "Sound Setup", "OK": the first save of "userstate". "Video Setup", "Back": of "screenres.txt".
click_buffer 220 121
click_buffer 220 131
wait_for_line "moved $USER_DIR/userstate to $USER_DIR/userstate.unreadable"
click_buffer 220 139
click_buffer 255 207
wait_for_line "moved $USER_DIR/screenres.txt to $USER_DIR/screenres.txt.unreadable"
close_keeping_aside
grep -qxF "<key_w10>" "$USER_DIR/userstate" || fail "the game's own userstate is not whole"
[ "$(cat "$USER_DIR/screenres.txt")" = "$(printf '1024\n768\nfalse\nfalse')" ] ||
    fail "the game's own screenres.txt holds $(cat "$USER_DIR/screenres.txt")"

# The next run reads the game's own files, moves and copies nothing.
cp "$USER_DIR/userstate" "$WORK/userstate.game"
start_as_player
focus_game_window "on the second run"
grep -qE "cannot be read|damaged|moved |copied " "$WORK/game.log" && fail "the second run did not read its own files"
close_keeping_aside "on the second run"
cmp -s "$USER_DIR/userstate" "$WORK/userstate.game" || fail "the second run changed userstate"
echo PASS
