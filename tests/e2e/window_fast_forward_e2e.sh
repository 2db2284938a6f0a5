#!/usr/bin/env bash
# A city a few years before the calendar's end (WAIT 0, a year in 360 passes), loaded in a real
# window: held Tab runs it unpaced until fast-forward stops by itself, tells so over the
# picture, and the city goes on at the pace and is saved. The same city run unpaced from the
# start (--pace 0) still reaches the end of the calendar and the game's overflow error (6).
#
# usage: window_fast_forward_e2e.sh GAME GAME_DIRECTORY
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"

readonly START_YEAR=2000 NEAR_YEAR=31990 STOP_YEAR=32000
# The notice's grey frame and black ground, in game pixels, over the lower map view.
readonly NOTICE="68 348 8  69 349 0  70 370 0"

# The fixture, made by the game itself: a new city at WAIT 0, left to run to the year before
# the end, saved in slot 1.
far_city_run() {
  press_for_entry $FIRST 2
  enter "Far"
  press_for_entry $WAIT 1
  enter 0
  idle 0 $(((NEAR_YEAR - START_YEAR) * 360))
  press $SAVE
  press $FIRST
  press $QUIT
}

e2e_start_display
MODE=script
SCRIPT="$E2E_WORK/far.txt"
: >"$SCRIPT"
far_city_run
far="$E2E_WORK/far"
e2e_fresh_dir "$far"
e2e_run_headless "$SCRIPT" "$far"
mapfile -t record < <(e2e_record_fields "$far" 1)
[ "${record[11]}" = 0 ] || e2e_fail "the fixture's WAIT is ${record[11]}, not 0"
[ "${record[12]}" -ge $((NEAR_YEAR - 1)) ] && [ "${record[12]}" -lt $STOP_YEAR ] ||
  e2e_fail "the fixture's year is ${record[12]}"
e2e_log "fixture: year ${record[12]}"

MODE=live
# Continue a city, slot 1.
load_far_city() {
  shows "the title menu" 208 176 7  300 192 8  300 193 0
  press $SECOND
  press $FIRST
}

# Tab held: fast-forward stops by itself and says so; the city is saved after it.
live="$E2E_WORK/live"
cp -r "$far" "$live"
e2e_start_game "$live"
load_far_city
xdotool keydown Tab
shows "the notice that fast-forward stopped" $NOTICE
xdotool keyup Tab
press $SAVE
press $FIRST
press $QUIT
e2e_expect_game_end 0
mapfile -t record < <(e2e_record_fields "$live" 1)
[ "${record[12]}" -ge $STOP_YEAR ] && [ "${record[12]}" -lt 32767 ] ||
  e2e_fail "after fast-forward the city's year is ${record[12]}"
e2e_log "fast-forward stopped: saved in year ${record[12]}"

# Unpaced from the start: the calendar runs out, and the game ends with error 6 once a key is
# pressed after its message.
unpaced="$E2E_WORK/unpaced"
cp -r "$far" "$unpaced"
e2e_start_game "$unpaced" --pace 0
load_far_city
deadline=$((SECONDS + START_SECONDS))
while kill -0 "$GAME_PID" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || e2e_fail "the unpaced city did not reach the calendar's end"
  xdotool key space 2>/dev/null || true
  sleep 0.2
done
e2e_expect_game_end 6
e2e_pass
