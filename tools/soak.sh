#!/usr/bin/env bash
# Soak: the real game under a private Xvfb, driven with xdotool for a bounded time, first the
# sanitizer build (build-asan/), then the normal build (build/) with the C library's heap checks
# (MALLOC_CHECK_=3 and MALLOC_PERTURB_): menus, new stories and resumed ones (cut scenes
# skipped), levels with random movement, weapons and attacks, pauses, deaths on "Impossible" and
# their replays, quits to the menu, and program restarts with the same user folder. Many runs end
# in a SIGKILL at a random moment; after every run the user files ("userstate",
# "screenres.txt") must be whole.
#
# The game plays a copy of the data set whose story list has a cut scene in front of every level,
# so that the "Resume Level" grid reaches every map; the soak walks the maps in turn from that
# grid. The sanitizer build starts with a fresh user folder (its first run may only unlock the
# lobby); from its second run on, and for the normal build from the start, the user file has every
# story entry unlocked.
#
#   MORVANE_SOAK_SECONDS   how long to drive the game, split evenly between the two builds
#                          (default 1800; CI uses a few minutes)
#   MORVANE_SOAK_SEED      seed of the random choices (default: the clock; printed for a rerun)
#
# Fails on any sanitizer or heap-check report, a hang (a game that stops using the processor or
# a wait that runs out), an error box, a non-zero exit, a damaged user file, resident memory that
# keeps growing from one level load to the next within a run of the normal build (the sanitizer's
# quarantine of freed memory fills for minutes), or a build whose soak saw no death
# and its replay; a soak of ten minutes or more also fails when a map was never loaded. Prints the
# resident memory after every level load and the counts of each build at the end. Logs of a
# failed run are kept in build/test-artifacts/soak/.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${MORVANE_SOAK_SECONDS:-1800}
seed=${MORVANE_SOAK_SEED:-$(date +%s)}
bash "$root/tools/setup.sh" || exit 1
# The data set and the window closer from the normal build, the game from the sanitizer build
# (configured as tools/test.sh does).
jobs=$(nproc 2>/dev/null || echo 2)
[ -f "$root/build/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
[ -f "$root/build-asan/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVANE_SANITIZE=ON -DMORVANE_DATA=OFF -DMORVANE_BENCH=OFF -DMORVANE_DATA_DIR="$root/build/data" >/dev/null
cmake --build "$root/build" -j"$jobs" --target morvane xclose >/dev/null || exit 1
cmake --build "$root/build-asan" -j"$jobs" --target morvane >/dev/null || exit 1

export MORVANE_TEST_TMP=${MORVANE_TEST_TMP:-$(mktemp -d)}
source "$root/tests/e2e/lib.sh" "$root/build" "$root/build/tests/xclose"
RANDOM=$seed

export ALSOFT_DRIVERS=null
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

# The games of both builds share one copy of the data set. The "Resume Level" grid lists the cut
# scenes, so it reaches every map only when every level has one in front of it; the story has, and
# should a level ever follow another, the copy puts the last scene before it in front of it again
# (and packs the archive again).
GAME_DIR="$WORK/game"
DATA_DIR="$GAME_DIR/data"
mkdir -p "$GAME_DIR"
cp -r "$root/build/data" "$DATA_DIR"
awk '$0 == "<cutscene>" { getline a; getline b; getline c; scene = $0 "\n" a "\n" b "\n" c "\n\n"
                          printf "%s", scene; cut = 1; next }
     $0 == "<level>" { if (!cut && scene != "") printf "%s", scene; cut = 0 }
     { print }' "$root/build/data/levels.txt" >"$DATA_DIR/levels.txt"
bash "$root/tools/pack_data.sh" "$DATA_DIR" || exit 1
# The story entries, and the map each cut scene of the grid leads to (-1: none, the last scene).
ENTRIES=$(grep -cxE "<(cutscene|level)>" "$DATA_DIR/levels.txt")
read -r -a MAP_OF_CELL < <(awk '$0 == "<cutscene>" { n++; m[n] = -1; after = n; next }
    $0 == "<level>" { getline id; if (after) m[after] = id; after = 0 }
    END { for (i = 1; i <= n; i++) printf "%s ", m[i]; print "" }' "$DATA_DIR/levels.txt")
MAPS=$(grep -cx "<level>" "$DATA_DIR/levels.txt")
TOUR=0 # the maps are played in turn: the next is map TOUR % MAPS

# The sanitizer build keeps the software GL driver loaded to its end, so that the driver's leaks
# carry its name and are suppressed; the normal build runs with the C library's heap checks (a
# damaged heap aborts the game with a report on standard error; freed memory is filled).
cp "$root/build-asan/morvane" "$GAME_DIR/morvane.asan"
cp "$root/build/morvane" "$GAME_DIR/morvane.normal"
dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
asan=$(g++ -print-file-name=libasan.so)
preload=""
[ -f "$dri" ] && [ -f "$asan" ] && preload="$asan:$dri"
ldconfig -p | grep -qF libc_malloc_debug.so.0 || { echo "soak: no libc_malloc_debug.so.0 for the heap checks"; exit 1; }
perturb=$((1 + RANDOM % 255))
write_launcher() { # <build>: "$GAME_DIR/morvane" starts that build's game
  case $1 in
    asan) printf '#!/bin/sh\nLD_PRELOAD="%s" exec "$(dirname "$0")/morvane.asan" "$@"\n' "$preload" ;;
    normal) printf '#!/bin/sh\nLD_PRELOAD=libc_malloc_debug.so.0 MALLOC_CHECK_=3 MALLOC_PERTURB_=%d exec "$(dirname "$0")/morvane.normal" "$@"\n' "$perturb" ;;
  esac >"$GAME_DIR/morvane"
  chmod +x "$GAME_DIR/morvane"
}
[ -f "$root/build/allegro5.cfg" ] && cp "$root/build/allegro5.cfg" "$GAME_DIR/"
start_x

SAVED="$root/build/test-artifacts/soak"
soak_fail() {
  mkdir -p "$SAVED"
  cp "$WORK"/game*.log "$WORK"/game*.err "$SAVED/" 2>/dev/null
  [ -f "$WORK/game.err" ] && { echo "---- game stderr ----"; tail -n 60 "$WORK/game.err"; }
  fail "$BUILD run $run: $*"
}
say() { echo "$BUILD run $run: $*"; }
# The clicks that close a level's message panel, if one is up. Random play sends them on any
# screen (a level still loading, a death screen, a window being closed), so unlike the tests'
# close_panel they wait for nothing but a moment for the panel to slide away.
soak_close_panel() {
  panel_clicks
  sleep 0.6
}

# ---- checks ----

# The user files are whole: "userstate" has the writer's tag and value lines in its order (the
# installation's default has the same form), "screenres.txt" its four lines.
check_user_files() {
  local u="$USER_DIR/userstate" s="$USER_DIR/screenres.txt"
  if [ -f "$u" ]; then
    awk 'BEGIN { n = split("<effects_vol> <music_vol> <current_level> <fireDamageEnabled> " \
           "<molitovDamageEnabled> <indicatorsEnabled> <camShakeEnabled> <buzzwordsEnabled> " \
           "<autoReloadEnabled> <difficulty> <key_up> <key_left> <key_down> <key_right> <key_run> " \
           "<key_reload> <key_jump> <key_w1> <key_w2> <key_w3> <key_w4> <key_w5> <key_w6> <key_w7> " \
           "<key_w8> <key_w9> <key_w10>", tags, " ") }
         NR % 2 == 1 { i = (NR + 1) / 2; want = i <= n ? tags[i] : "<unlocked_level>"
                       if ($0 != want) { print "line " NR ": \"" $0 "\" where " want " belongs"; bad = 1; exit } }
         NR % 2 == 0 && $0 !~ /^-?[0-9]+(\.[0-9]+)?(e[-+]?[0-9]+)?$/ { print "line " NR ": no value"; bad = 1; exit }
         END { if (!bad && (NR % 2 != 0 || NR < 2 * n)) { print "cut after line " NR; bad = 1 }; exit bad }' "$u" ||
      soak_fail "userstate is not whole"
    [ -z "$(tail -c1 "$u")" ] || soak_fail "userstate does not end with its line end"
  fi
  if [ -f "$s" ]; then
    awk 'NR <= 2 && !/^[0-9]+$/ { bad = 1 } NR >= 3 && !/^(true|false)$/ { bad = 1 }
         END { exit bad || NR != 4 }' "$s" || { cat "$s"; soak_fail "screenres.txt is not whole"; }
  fi
}

check_sanitizers() {
  if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: " "$WORK/game.err" 2>/dev/null; then
    soak_fail "sanitizer report"
  fi
  # The C library's words for a damaged heap ("free(): invalid pointer", "double free or
  # corruption (out)", "malloc(): corrupted top size", ...).
  if grep -qE "^(malloc|free|realloc|calloc|malloc_consolidate|munmap_chunk|_int_[a-z]+)\(\): |double free|corrupted |memory corruption" \
    "$WORK/game.err" 2>/dev/null; then
    soak_fail "heap check report"
  fi
}

# The game is alive, keeps using the processor (a frame loop at 60 Hz does), shows no error box.
LAST_CPU=0
LAST_CPU_AT=0
check_running() {
  kill -0 "$GAME_PID" 2>/dev/null || { wait "$GAME_PID"; local rc=$?; GAME_PID=""; check_sanitizers; soak_fail "the game ended by itself (exit $rc)"; }
  [ -z "$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n1)" ] || soak_fail "an error box is up"
  if [ $((SECONDS - LAST_CPU_AT)) -ge 5 ]; then
    local cpu
    cpu=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat" 2>/dev/null || echo 0)
    [ "$LAST_CPU_AT" -gt 0 ] && [ "$cpu" -le "$LAST_CPU" ] && soak_fail "the game hangs (no processor time for 5 s)"
    LAST_CPU=$cpu
    LAST_CPU_AT=$SECONDS
  fi
}

# Resident memory after each level load of this run, as "map:kB" words.
LOADS_SEEN=0
RSS_LIST=""
note_loads() {
  local n map rss
  n=$(grep -cF " done game.setup();" "$WORK/game.log" 2>/dev/null)
  n=${n:-0}
  while [ "$LOADS_SEEN" -lt "$n" ]; do
    LOADS_SEEN=$((LOADS_SEEN + 1))
    sleep 0.5
    map=$(grep -F "loading map: levelid = " "$WORK/game.log" | sed -n "${LOADS_SEEN}p" | awk '{ print $5 }')
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status" 2>/dev/null)
    [ -n "$rss" ] || return 0
    RSS_LIST="$RSS_LIST ${map:-?}:$rss"
    say "level load $LOADS_SEEN (map ${map:-?}): resident $((rss / 1024)) MB"
  done
}

# Within a run, the loads of one map must not keep growing: with six or more loads of a map,
# the smallest figure of the later half may not exceed the largest of the earlier half by 8 MB
# while the later half itself still grows by more than 4 MB from its first load to its last. A
# single step that then stays flat (the C library taking a new arena once, seen as 194 -> 210 ->
# 211 -> 211 MB) is not a leak; a leak of a few MB a load shows in both.
check_growth() {
  echo "$RSS_LIST" | tr ' ' '\n' | awk -F: 'NF == 2 { n[$1]++; v[$1, n[$1]] = $2 }
    END { for (m in n) { if (n[m] < 6) continue; h = int(n[m] / 2); hi = 0; lo = -1
            for (i = 1; i <= h; i++) if (v[m, i] > hi) hi = v[m, i]
            for (i = h + 1; i <= n[m]; i++) if (lo < 0 || v[m, i] < lo) lo = v[m, i]
            rise = v[m, n[m]] - v[m, h + 1]
            if (lo > hi + 8192 && rise > 4096) {
              printf "map %s: %d kB after the first %d loads, at least %d kB after the rest, still %d kB more at the last\n", m, hi, h, lo, rise; bad = 1 } }
          exit bad }' || soak_fail "resident memory keeps growing from load to load"
}

# ---- input ----

# The pointer over back-buffer pixel (x, y) of the 1024x768 window over a 320x240 buffer.
at() { xdotool mousemove --window "$W" $((($1 * 32 + 16) / 10)) $((($2 * 32 + 16) / 10)) 2>/dev/null; }
tap() { at "$1" "$2"; sleep 0.1; xdotool click 1 2>/dev/null; sleep 0.3; }
pick() { local a=("$@"); echo "${a[RANDOM % ${#a[@]}]}"; }

# Random play for `secs` seconds: walking (sometimes running), aiming and attacking, weapons,
# jumps, reloads, an occasional pause, and clicks that close message panels and move on from the
# death screen (a death then replays the level) or the tally.
play() {
  local stop=$((SECONDS + $1)) k
  while [ $SECONDS -lt "$stop" ]; do
    check_running
    note_loads
    case $((RANDOM % 10)) in
      0 | 1 | 2)
        k=$(pick w a s d "w a" "w d" "s a" "s d")
        [ $((RANDOM % 3)) = 0 ] && k="$k shift"
        xdotool keydown $k 2>/dev/null
        sleep "0.$((RANDOM % 9 + 1))"
        xdotool keyup $k 2>/dev/null ;;
      3 | 4 | 5)
        xdotool mousemove --window "$W" $((RANDOM % 1024)) $((RANDOM % 768)) 2>/dev/null
        xdotool mousedown 1 2>/dev/null
        sleep "0.$((RANDOM % 5 + 1))"
        xdotool mouseup 1 2>/dev/null ;;
      6) xdotool key --delay 40 "$(pick 1 2 3 4 5 6 7 8 9 0)" 2>/dev/null ;;
      7) xdotool key --delay 40 "$(pick space r)" 2>/dev/null ;;
      8) soak_close_panel ;;
      9)
        if [ $((RANDOM % 3)) = 0 ]; then # pause, look around the menu, resume
          xdotool key Escape 2>/dev/null
          sleep 0.5
          [ $((RANDOM % 2)) = 0 ] && { tap 220 95; tap 220 131; } # Sound Setup, OK
          tap 220 77 # Resume
        fi ;;
    esac
    sleep 0.05
  done
}

# Through the main menu's own menus and back.
menus() {
  case $((RANDOM % 5)) in
    0) tap 220 121; tap 220 113; tap 220 131 ;;                                  # Sound: buzzwords, OK
    1) tap 220 175; tap 220 172; [ $((RANDOM % 2)) = 0 ] && tap 220 124; tap 220 191 ;; # Options: difficulty, OK
    2) tap 220 139; tap 255 207 ;;                                               # Video, Back
    3) tap 220 157; tap 235 210 ;;                                               # Controls, OK
    4) tap 220 85; tap 255 207 ;;                                                # Resume Level, Cancel
  esac
}

# The pointer on the "Resume Level" grid's cell k (eight cells a row).
grid_cell() { tap $((36 + 37 * ($1 % 8))) $((66 + 37 * ($1 / 8))); }

# Story from the main menu, then play: a new game (the cut scene skipped), or with "tour" (most
# calls) the cut scene in front of the next map in turn, picked from the "Resume Level" grid; a
# locked entry is cancelled and a new game started instead.
story() { # [seconds of play] [tour]
  local started steps cell map
  started=$(grep -cF "running next map." "$WORK/game.log")
  steps=$(grep -cF "unlocking: " "$WORK/game.log")
  if [ "${2:-}" = tour ]; then
    for cell in "${!MAP_OF_CELL[@]}"; do [ "${MAP_OF_CELL[cell]}" = $((TOUR % MAPS)) ] && break; done
    tap 220 85 # Resume Level
    grid_cell "$cell"
    sleep 1
    if [ "$(grep -cF "unlocking: " "$WORK/game.log")" -le "$steps" ]; then tap 255 207; fi # Cancel
  fi
  [ "$(grep -cF "unlocking: " "$WORK/game.log")" -gt "$steps" ] || tap 220 67 # Start New Game
  local stop=$((SECONDS + 40))
  until [ "$(grep -cF "running next map." "$WORK/game.log")" -gt "$started" ]; do
    check_running
    if grep -qF "playing cut scene." "$WORK/game.log" && [ $((RANDOM % 4)) = 0 ]; then xdotool key space 2>/dev/null; fi
    [ $SECONDS -lt $stop ] || soak_fail "no level started within 40 s"
    sleep 0.5
  done
  map=$(grep -F "loading map: levelid = " "$WORK/game.log" | tail -n 1 | awk '{ print $5 }')
  if [ "${2:-}" = tour ]; then
    say "the turn of map $((TOUR % MAPS)): map ${map:-?} loaded"
    [ "$map" = $((TOUR % MAPS)) ] && TOUR=$((TOUR + 1))
  fi
  note_loads
  soak_close_panel
  play "${1:-$((15 + RANDOM % 45))}"
}

# Back to the main menu from a level: pause, "Quit to Main Menu".
to_main_menu() {
  xdotool key Escape 2>/dev/null
  sleep 0.5
  tap 220 131
}

# The difficulty the user file holds ("" before the first save).
difficulty() { awk 'prev == "<difficulty>" { print; exit } { prev = $0 }' "$USER_DIR/userstate" 2>/dev/null; }

# From the main menu: "Impossible" through the Game Options menu, its difficulty button clicked
# once a round and "OK" (which saves) until the user file holds it.
set_impossible() {
  local i
  for i in 1 2 3 4 5; do
    [ "$(difficulty)" = 3 ] && return 0
    tap 220 175; tap 220 172; tap 220 191 # Game Options, difficulty, OK
    sleep 0.3
    check_running
  done
  soak_fail "the Game Options menu did not make the difficulty Impossible"
}

# Counts of a log line in this run's log.
count() { grep -cF -- "$1" "$WORK/game.log"; }
wait_count() { # <line> <more than> <seconds> <what for the failure>
  local stop=$((SECONDS + $3))
  until [ "$(count "$1")" -gt "$2" ]; do
    check_running
    note_loads
    [ $SECONDS -lt $stop ] || soak_fail "$4"
    sleep 0.3
  done
}

# From the main menu: deaths and replays. On "Impossible" the endless waves of the lobby kill the
# player within seconds. The death screen takes a click or a key once its text is up, and the
# level starts again; the last replay is left through the pause menu, or played a little first.
# A fresh user folder has the lobby locked: a new story opens it, and the grid of a later start of
# the program offers it (the grid is built at start-up); false then.
die_and_replay() {
  local deaths=${1:-$((1 + RANDOM % 3))} started steps level i
  set_impossible
  started=$(count "running next map.")
  steps=$(count "unlocking: ")
  tap 220 103 # Endless Mode
  tap 36 66   # the first entry of the grid: the lobby, when unlocked
  for i in $(seq 1 16); do # the first story step of a run loads every sound first
    [ "$(count "unlocking: ")" -gt "$steps" ] && break
    check_running
    sleep 0.5
  done
  if [ "$(count "unlocking: ")" -le "$steps" ]; then
    tap 255 207 # Cancel
    story 3
    to_main_menu
    return 1
  fi
  wait_count "running next map." "$started" 60 "the endless lobby did not start"
  soak_close_panel
  for i in $(seq 1 "$deaths"); do
    local dead
    dead=$(count "MAIN:: dude is dead")
    level=$(count "running next map.")
    local stop=$((SECONDS + 90)) waited=$SECONDS
    until [ "$(count "MAIN:: dude is dead")" -gt "$dead" ]; do
      check_running
      note_loads
      [ $SECONDS -lt $stop ] || soak_fail "the player did not die within 90 s on Impossible"
      # Now and then a swing; every few seconds the clicks that close the objectives panel (it
      # holds the level while it is up, and may have come after the first clicks) and one on the
      # pause menu's "Resume", should an Escape for the death screen have paused the replay.
      # Without a panel or a menu those clicks are swings too.
      if [ $((SECONDS - waited)) -ge 6 ]; then
        soak_close_panel
        tap 220 77
        waited=$SECONDS
      elif [ $((RANDOM % 4)) = 0 ]; then
        at $((RANDOM % 320)) $((RANDOM % 240))
        xdotool click 1 2>/dev/null
      fi
      sleep 0.3
    done
    sleep 2.5 # the death screen's text comes two seconds after the death
    local stop=$((SECONDS + 20))
    until [ "$(count "running next map.")" -gt "$level" ]; do
      case $((RANDOM % 3)) in
        0) tap $((RANDOM % 320)) $((RANDOM % 240)) ;;
        1) xdotool key space 2>/dev/null ;;
        2) xdotool key Escape 2>/dev/null ;; # continues too; the pause menu may open over the replay
      esac
      check_running
      [ $SECONDS -lt $stop ] || soak_fail "the death screen did not replay the level"
      sleep 1
    done
    say "death and replay $i"
    note_loads
    tap 220 77 # "Resume", should the Escape have come after the replay began
    soak_close_panel
  done
  [ $((RANDOM % 2)) = 0 ] && play $((3 + RANDOM % 10))
  to_main_menu
  DIED=1
}

# Saves as fast as clicks make them (Sound Setup, buzzwords, OK), for a kill to land in.
save_storm() {
  local i
  for i in $(seq 1 $((5 + RANDOM % 20))); do
    tap 220 121; tap 220 113; tap 220 131
    check_running
  done
}

# Every story entry unlocked, the options and keys kept (the installation's defaults without a
# user file).
unlock_all() {
  local u="$USER_DIR/userstate" i
  mkdir -p "$USER_DIR"
  {
    if [ -f "$u" ]; then head -n 54 "$u"; else cat "$DATA_DIR/DEFAULT_userstate.txt"; fi
    for i in $(seq 0 $((ENTRIES - 1))); do printf '<unlocked_level>\n%d\n' "$i"; done
  } >"$u.soak" && mv "$u.soak" "$u"
}

# Counts of one build's logs, and the loads of each map as "map:loads" words.
count_logs() { cat "$WORK"/game."$1".*.log 2>/dev/null | grep -cF -- "$2"; }
map_loads() {
  cat "$WORK"/game."$1".*.log 2>/dev/null | awk '/^loading map: levelid = / { n[$5]++ }
    END { for (m = 0; m < '"$MAPS"'; m++) printf "%s%d:%d", m ? " " : "", m, n[m] + 0; print "" }'
}

# ---- runs ----

# soak_build <build> <seconds>: runs of one build's game with its own user folder, as a player's,
# until the time is up (and at least until a death and its replay were played), then its counts.
soak_build() {
  BUILD=$1
  local stop=$((SECONDS + $2))
  export XDG_DATA_HOME="$WORK/user-$BUILD/data" XDG_CONFIG_HOME="$WORK/user-$BUILD/config" HOME="$WORK/user-$BUILD/home"
  mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$HOME"
  USER_DIR="$XDG_DATA_HOME/morvane"
  write_launcher "$BUILD"
  [ "$BUILD" = asan ] || unlock_all # the sanitizer build's first run starts from nothing
  DIED=0      # a death and its replays have been played
  LOADS_RUN=0 # the run of six story starts has been played
  run=0
  kills=0
  clean_exits=0
  # A run starts while 20 s of the time are left, and past that while no death has been played,
  # up to the third: a fresh user folder has the lobby locked, so the first run may only unlock it.
  while [ $SECONDS -le $((stop - 20)) ] || [ "$run" -eq 0 ] || { [ "$DIED" = 0 ] && [ "$run" -lt 3 ]; }; do
    run=$((run + 1))
    [ "$run" = 2 ] && [ "$BUILD" = asan ] && unlock_all
    soak_run
  done
  local loads deaths replays
  loads=$(count_logs "$BUILD" " done game.setup();")
  deaths=$(count_logs "$BUILD" "MAIN:: dude is dead")
  # A replay: after a death, the same story entry unlocked again and its level running.
  replays=$(for f in "$WORK"/game."$BUILD".*.log; do
    awk '/^unlocking: / { if (dead && $2 == entry) again = 1; else { dead = 0; again = 0 }; entry = $2 }
         /^MAIN:: dude is dead/ { dead = 1; again = 0 }
         /^running next map\./ { if (again) n++; dead = 0; again = 0 }
         END { print n + 0 }' "$f"
  done | awk '{ n += $1 } END { print n + 0 }')
  echo "soak $BUILD: $run runs ($kills killed, $clean_exits quit), $loads level loads, $deaths deaths, $replays replays; user files whole"
  echo "soak $BUILD: loads per map $(map_loads "$BUILD")"
  [ "$deaths" -gt 0 ] && [ "$replays" -gt 0 ] || fail "no death and replay in the soak of the $BUILD build"
}

# One run: the game started, driven and ended; its files checked.
soak_run() {
  LOADS_SEEN=0
  RSS_LIST=""
  LAST_CPU_AT=0
  start_game
  wait_for_line "    entering main loop.... " 90
  W=$(find_window '^Morvane\.$' 60) || soak_fail "no game window"
  xdotool windowfocus --sync "$W" 2>/dev/null
  # A run ends in a kill at a random moment, a quit through the menus, or the window closed. A
  # "loads" run (the first, then now and then) starts the story six times over, a few seconds
  # of play each, and closes the window: its loads show whether memory grows from one to the next.
  local ending kill_after run_start run_length
  ending=$(pick kill kill kill kill quit close loads deaths)
  # The first runs die and replay until that has happened, the normal build's five times (a short
  # soak sees deaths, replays and six loads of one map, measured without the sanitizer's
  # quarantine), the sanitizer build's once; the next starts the story six times.
  if [ "$DIED" = 0 ]; then
    ending=deaths
  elif [ "$LOADS_RUN" = 0 ]; then
    ending=loads
    LOADS_RUN=1
  fi
  kill_after=$((RANDOM % 45))
  [ "$ending" = kill ] && [ $((RANDOM % 3)) = 0 ] && kill_after=$((RANDOM % 8)) # early, amid start-up saves
  run_start=$SECONDS
  run_length=$((20 + RANDOM % 40))
  if [ "$ending" = loads ]; then
    for _ in 1 2 3 4 5 6; do
      story 3
      to_main_menu
    done
    ending=close
    run_length=0
  fi
  if [ "$ending" = deaths ]; then
    die_and_replay $([ "$DIED" = 0 ] && { [ "$BUILD" = normal ] && echo 5 || echo 1; })
    ending=close
    run_length=0
  fi
  # Other runs start with the next map's turn, unless they are to be killed early.
  if [ "$run_length" -gt 0 ] && { [ "$ending" != kill ] || [ "$kill_after" -ge 8 ]; }; then
    story $((5 + RANDOM % 15)) tour
    to_main_menu
  fi
  while :; do
    if [ "$ending" = kill ] && [ $((SECONDS - run_start)) -ge "$kill_after" ]; then break; fi
    if [ "$ending" != kill ] && [ $((SECONDS - run_start)) -ge "$run_length" ]; then break; fi
    case $((RANDOM % 8)) in
      0) menus ;;
      1) save_storm ;;
      2) die_and_replay ;;
      3) story; to_main_menu ;;
      *) story $((5 + RANDOM % 25)) tour; to_main_menu ;;
    esac
    check_running
  done
  note_loads
  case $ending in
    kill)
      sleep "0.$((RANDOM % 10))"
      kill -9 "$GAME_PID"
      wait "$GAME_PID" 2>/dev/null
      GAME_PID=""
      kills=$((kills + 1))
      say "killed after $((SECONDS - run_start)) s" ;;
    quit)
      # From a level: pause, "Quit to Main Menu"; then "Quit" and "OK". An end screen or a cut
      # scene takes a click first, so the sequence is tried a few times.
      for _ in 1 2 3 4; do
        xdotool key Escape 2>/dev/null
        sleep 0.5
        tap 220 131
        sleep 0.5
        tap 220 211
        tap 220 77
        sleep 1
        kill -0 "$GAME_PID" 2>/dev/null || break
      done
      wait_for_exit 60
      [ "$EXIT_STATUS" -eq 0 ] || soak_fail "exit status $EXIT_STATUS after Quit"
      clean_exits=$((clean_exits + 1))
      say "quit through the menu after $((SECONDS - run_start)) s" ;;
    close)
      "$XCLOSE" "$W"
      wait_for_exit 60
      [ "$EXIT_STATUS" -eq 0 ] || soak_fail "exit status $EXIT_STATUS after closing the window"
      clean_exits=$((clean_exits + 1))
      say "window closed after $((SECONDS - run_start)) s" ;;
  esac
  check_sanitizers
  check_user_files
  [ "$BUILD" = asan ] || check_growth # the sanitizer's quarantine grows on its own
  for _ in $(seq 1 50); do # the killed game's window goes when the X server notices
    xdotool getwindowname "$W" >/dev/null 2>&1 || break
    sleep 0.1
  done
  mv "$WORK/game.log" "$WORK/game.$BUILD.$run.log"
  mv "$WORK/game.err" "$WORK/game.$BUILD.$run.err"
}

SECONDS=0 # the time is counted from here, after the builds
echo "soak: ${seconds} s, seed $seed, heap perturbation $perturb"
soak_build asan $((seconds / 2))
soak_build normal $((seconds - seconds / 2))
# Every map played, once the soak is long enough for the turn to come round.
if [ "$seconds" -ge 600 ]; then
  for b in asan normal; do
    cat "$WORK"/game."$b".*.log
  done | awk '/^loading map: levelid = / { n[$5]++ }
    END { for (m = 0; m < '"$MAPS"'; m++) if (!n[m]) { printf "map %d was never loaded\n", m; bad = 1 }; exit bad }' ||
    fail "the soak did not play every map"
fi
echo PASS
