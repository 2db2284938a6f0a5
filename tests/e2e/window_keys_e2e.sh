#!/usr/bin/env bash
# The window's own keys in a real window, recorded: P pauses (the mark shows, a click on the map
# builds nothing, the calendar stands), P again goes on; Tab held runs the city at full speed;
# M mutes. The recording replays headless to the very same save.
#
# usage: window_keys_e2e.sh GAME GAME_DIRECTORY
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"

# The pause mark's bars, in game pixels.
readonly MARK="471 30 7  480 40 7"

e2e_start_display
live="$E2E_WORK/live"
e2e_fresh_dir "$live"
cp -r "$live" "$E2E_WORK/start"
MODE=live
e2e_start_game "$live" --record "$E2E_WORK/recording.txt"
sleep 1
press $FIRST
sleep 0.5
xdotool type --delay 200 Keys
sleep 0.3
xdotool key Return
sleep 0.5

# Paused: the mark shows, and a road clicked on the map is not built (the mini-map stays green).
press $TRANSPORT
xdotool key p
sleep 0.3
e2e_capture
colour "the pause mark" $MARK
press $(cell 10 10)
press $(cell 11 10)
sleep 0.3
e2e_capture
colour "no road while paused" 522 58 2  523 58 2
xdotool key p
sleep 0.3
e2e_capture
colour "the mark gone, the view back" 471 30 1

# A road built after the pause, then a second at full speed while Tab is held.
press $(cell 12 10)
xdotool keydown Tab
sleep 1.5
press $(cell 13 10)
xdotool keyup Tab
xdotool key m
sleep 0.3
press $SAVE
sleep 0.3
press $FIRST
sleep 0.3
press $QUIT
e2e_expect_game_end 0

grep -q '^type Keys$' "$E2E_WORK/recording.txt" || e2e_fail "the recording has no 'type Keys'"
replay="$E2E_WORK/replay"
cp -r "$E2E_WORK/start" "$replay"
e2e_run_headless "$E2E_WORK/recording.txt" "$replay"
e2e_same_slot "$live" "$replay" 1
mapfile -t record < <(e2e_record_fields "$live" 1)
[ "${record[0]}" = Keys ] || e2e_fail "slot 1 holds the name '${record[0]}'"
# The two roads cost money: the funds are below the new city's 3000.
[ "${record[2]}" -lt 3000 ] || e2e_fail "nothing was built: funds ${record[2]}"
e2e_log "slot 1: ${record[*]}"
e2e_pass
