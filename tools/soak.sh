#!/usr/bin/env bash
# Soak: the sanitizer build of the real game (build-asan/) under a private Xvfb, driven with
# xdotool for a bounded time: menus, new stories (cut scenes skipped), levels with random
# movement, weapons and attacks, pauses, deaths on "Impossible" and their replays, quits to the menu, and program
# restarts with the same user folder. Many runs end in a SIGKILL at a random moment; after every
# run the user files ("userstate", "screenres.txt") must be whole.
#
#   MORVANE_SOAK_SECONDS   how long to drive the game (default 1800; CI uses a few minutes)
#   MORVANE_SOAK_SEED      seed of the random choices (default: the clock; printed for a rerun)
#
# Fails on any sanitizer report, a hang (a game that stops using the processor or a wait that
# runs out), an error box, a non-zero exit, a damaged user file, or resident memory that keeps
# growing from one level load to the next within a run. Prints the resident memory after every
# level load. Logs of a failed run are kept in build/test-artifacts/soak/.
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
SECONDS=0 # the time is counted from here, after the builds
echo "soak: ${seconds} s, seed $seed"

# One user folder for every run, as a player's.
export XDG_DATA_HOME="$WORK/user/data" XDG_CONFIG_HOME="$WORK/user/config" HOME="$WORK/user/home"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$HOME"
USER_DIR="$XDG_DATA_HOME/morvane"
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

GAME_DIR="$WORK/game"
mkdir -p "$GAME_DIR"
cp "$root/build-asan/morvane" "$GAME_DIR/morvane.bin"
cp -r "$root/build/data" "$GAME_DIR/data"
# The game (only the game) keeps the software GL driver loaded to its end, so that the driver's
# leaks carry its name and are suppressed.
dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
asan=$(g++ -print-file-name=libasan.so)
preload=""
[ -f "$dri" ] && [ -f "$asan" ] && preload="$asan:$dri"
printf '#!/bin/sh\nLD_PRELOAD="%s" exec "$(dirname "$0")/morvane.bin" "$@"\n' "$preload" >"$GAME_DIR/morvane"
chmod +x "$GAME_DIR/morvane"
[ -f "$root/build/allegro5.cfg" ] && cp "$root/build/allegro5.cfg" "$GAME_DIR/"
start_x

SAVED="$root/build/test-artifacts/soak"
soak_fail() {
  mkdir -p "$SAVED"
  cp "$WORK"/game*.log "$WORK"/game*.err "$SAVED/" 2>/dev/null
  [ -f "$WORK/game.err" ] && { echo "---- game stderr ----"; tail -n 60 "$WORK/game.err"; }
  fail "run $run: $*"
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
}

# The game is alive, keeps using the processor (a frame loop at 60 Hz does), shows no error box.
LAST_CPU=0
LAST_CPU_AT=0
check_running() {
  kill -0 "$GAME_PID" 2>/dev/null || { wait "$GAME_PID"; local rc=$?; GAME_PID=""; soak_fail "the game ended by itself (exit $rc)"; }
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
    echo "run $run: level load $LOADS_SEEN (map ${map:-?}): resident $((rss / 1024)) MB"
  done
}

# Within a run, the loads of one map must not keep growing: with six or more loads of a map,
# the smallest figure of the later half may not exceed the largest of the earlier half by 8 MB.
check_growth() {
  echo "$RSS_LIST" | tr ' ' '\n' | awk -F: 'NF == 2 { n[$1]++; v[$1, n[$1]] = $2 }
    END { for (m in n) { if (n[m] < 6) continue; h = int(n[m] / 2); hi = 0; lo = -1
            for (i = 1; i <= h; i++) if (v[m, i] > hi) hi = v[m, i]
            for (i = h + 1; i <= n[m]; i++) if (lo < 0 || v[m, i] < lo) lo = v[m, i]
            if (lo > hi + 8192) { printf "map %s: %d kB after the first %d loads, at least %d kB after the rest\n", m, hi, h, lo; bad = 1 } }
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
      8) close_panel ;;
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

# Story from the main menu: new game (the cut scene skipped) or the first level of the resume
# grid, then play.
story() {
  local started
  started=$(grep -cF "running next map." "$WORK/game.log")
  local steps
  steps=$(grep -cF "unlocking: " "$WORK/game.log")
  if [ $((RANDOM % 3)) = 0 ]; then
    tap 220 85
    tap 36 66 # the first entry of the grid, when it is unlocked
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
  note_loads
  close_panel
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
  for i in $(seq 1 16); do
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
  close_panel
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
        close_panel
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
    echo "run $run: death and replay $i"
    note_loads
    tap 220 77 # "Resume", should the Escape have come after the replay began
    close_panel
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

# ---- runs ----
DIED=0      # a death and its replays have been played
LOADS_RUN=0 # the run of six story starts has been played
run=0
kills=0
clean_exits=0
# Past the time, a run still starts while no death has been played, up to the third: a fresh user
# folder has the lobby locked, so the first run may only unlock it.
while [ $SECONDS -lt $((seconds)) ] || [ "$run" -eq 0 ] || { [ "$DIED" = 0 ] && [ "$run" -lt 3 ]; }; do
  run=$((run + 1))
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
  ending=$(pick kill kill kill kill quit close loads deaths)
  # The first runs die and replay six times until that has happened (a short soak sees deaths,
  # replays and seven loads of one map), the next starts the story six times.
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
    die_and_replay $([ "$DIED" = 0 ] && echo 6)
    ending=close
    run_length=0
  fi
  while :; do
    if [ "$ending" = kill ] && [ $((SECONDS - run_start)) -ge "$kill_after" ]; then break; fi
    if [ "$ending" != kill ] && [ $((SECONDS - run_start)) -ge "$run_length" ]; then break; fi
    case $((RANDOM % 5)) in
      0) menus ;;
      1) save_storm ;;
      2) die_and_replay ;;
      *) story; to_main_menu ;;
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
      echo "run $run: killed after $((SECONDS - run_start)) s" ;;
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
      echo "run $run: quit through the menu after $((SECONDS - run_start)) s" ;;
    close)
      "$XCLOSE" "$W"
      wait_for_exit 60
      [ "$EXIT_STATUS" -eq 0 ] || soak_fail "exit status $EXIT_STATUS after closing the window"
      clean_exits=$((clean_exits + 1))
      echo "run $run: window closed after $((SECONDS - run_start)) s" ;;
  esac
  check_sanitizers
  check_user_files
  check_growth
  for _ in $(seq 1 50); do # the killed game's window goes when the X server notices
    xdotool getwindowname "$W" >/dev/null 2>&1 || break
    sleep 0.1
  done
  mv "$WORK/game.log" "$WORK/game.$run.log"
  mv "$WORK/game.err" "$WORK/game.$run.err"
done
loads=$(cat "$WORK"/game.*.log | grep -cF " done game.setup();")
deaths=$(cat "$WORK"/game.*.log | grep -cF "MAIN:: dude is dead")
# A replay: after a death, the same story entry unlocked again and its level running.
replays=$(for f in "$WORK"/game.*.log; do
  awk '/^unlocking: / { if (dead && $2 == entry) again = 1; else { dead = 0; again = 0 }; entry = $2 }
       /^MAIN:: dude is dead/ { dead = 1; again = 0 }
       /^running next map\./ { if (again) n++; dead = 0; again = 0 }
       END { print n + 0 }' "$f"
done | awk '{ n += $1 } END { print n + 0 }')
echo "soak: $run runs ($kills killed, $clean_exits quit), $loads level loads, $deaths deaths, $replays replays; user files whole"
[ "$deaths" -gt 0 ] && [ "$replays" -gt 0 ] || fail "no death and replay in the whole soak"
echo PASS
