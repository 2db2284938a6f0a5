#!/usr/bin/env bash
# A city days before the year 32000 (at WAIT 20, a day in 101 passes), loaded in a real window:
# Tab turns fast-forward on (64 times the pace, from the settings), which stops by itself in
# the very year 32000, tells so over the picture, and the city goes on at the pace and is saved
# in that year. The same city run unpaced from the start (--pace 0) still reaches the end of the
# calendar and the game's overflow error (6).
#
# usage: window_fast_forward_e2e.sh GAME GAME_DIRECTORY
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"

readonly START_YEAR=2000 NEAR_YEAR=31999 STOP_YEAR=32000
# The notice's grey frame and black ground, in game pixels, over the lower map view.
readonly NOTICE="68 348 8  69 349 0  70 370 0"

# The fixture, made by the game itself: a new city at WAIT 0 (a day a pass), left to run to
# the 25th of December of the year before the stop and saved in slot 2, then set to WAIT 20
# and saved in slot 1.
far_city_run() {
  press_for_entry $FIRST 2
  enter "Far"
  press_for_entry $WAIT 1
  enter 0
  idle 0 $(((NEAR_YEAR - START_YEAR) * 360 + 11 * 30 + 24))
  press $SAVE
  press $SECOND
  press_for_entry $WAIT 1
  enter 20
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
[ "${record[11]}" = 20 ] || e2e_fail "the fixture's WAIT is ${record[11]}, not 20"
[ "${record[12]}" = $NEAR_YEAR ] && [ "${record[13]}" = 12 ] && [ "${record[14]}" -ge 20 ] ||
  e2e_fail "the fixture's date is ${record[12]}-${record[13]}-${record[14]}"
e2e_log "fixture: ${record[12]}-${record[13]}-${record[14]}"

MODE=live
# Continue a city, from slot 1 or the one given.
load_far_city() {
  shows "the title menu" 208 176 7  300 192 8  300 193 0
  press $SECOND
  if [ $# -gt 0 ]; then press "$@"; else press $FIRST; fi
}

# Tab: fast-forward, at 64 times the pace, stops by itself and says so; the city is saved
# after it, still in the year it stopped in (at the pace that year lasts ten minutes).
mkdir -p "$XDG_CONFIG_HOME/quelvarion"
echo "fast_forward = 64" >"$XDG_CONFIG_HOME/quelvarion/settings.ini"
live="$E2E_WORK/live"
cp -r "$far" "$live"
e2e_start_game "$live"
load_far_city
xdotool key Tab
shows "the notice that fast-forward stopped" $NOTICE
press $SAVE
press $FIRST
press $QUIT
e2e_expect_game_end 0
mapfile -t record < <(e2e_record_fields "$live" 1)
[ "${record[12]}" = $STOP_YEAR ] ||
  e2e_fail "after fast-forward the city's year is ${record[12]}, not $STOP_YEAR"
e2e_log "fast-forward stopped: saved in year ${record[12]}"

# Unpaced from the start, the city at WAIT 0 of slot 2: the calendar runs out, and the game
# ends with error 6 once a key is pressed after its message.
unpaced="$E2E_WORK/unpaced"
cp -r "$far" "$unpaced"
e2e_start_game "$unpaced" --pace 0
load_far_city $SECOND
deadline=$((SECONDS + START_SECONDS))
while kill -0 "$GAME_PID" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || e2e_fail "the unpaced city did not reach the calendar's end"
  xdotool key space 2>/dev/null || true
  sleep 0.2
done
e2e_expect_game_end 6
e2e_pass
