#!/usr/bin/env bash
# The window's own keys in a real window, recorded: P pauses (the mark shows, a click on the map
# builds nothing, the calendar stands), P again goes on; Tab turns fast-forward on and off, with
# a tool and at rest, its mark showing meanwhile but never in a screenshot; M mutes. The
# recording replays headless to the very same save.
#
# usage: window_keys_e2e.sh GAME GAME_DIRECTORY
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"

# The pause mark's bars, and the fast-forward mark's frame and arrowheads, in game pixels.
readonly MARK="471 30 7  480 40 7"
readonly FAST_MARK="404 24 8  409 35 7  416 35 7"

e2e_start_display
e2e_start_recorded_game
shows "the title menu" 208 176 7  300 192 8  300 193 0
press $FIRST
shows "the sunken name field" 208 240 8  209 241 0  300 241 0  351 250 7
enter_shown Keys $NAME_FIELD

# Paused: the mark shows, and a road clicked on the map is not built (the mini-map stays green).
# The game takes no sample while paused, so those clicks are made at a player's pace, and
# nothing may come of them.
press $TRANSPORT
xdotool key p
shows "the pause mark" $MARK
for x in 10 11; do
  e2e_pointer_to $(cell $x 10)
  sleep $SETTLE
  xdotool click 1
done
sleep 0.3
e2e_capture
colour "no road while paused" 522 58 2  523 58 2
xdotool key p
shows "the mark gone, the view back" 471 30 1

# A road built after the pause, then a second while fast-forward is on; a screenshot taken
# meanwhile holds the game's picture alone: where the mark stands, it shows what the window
# shows once the mark is gone (land, which nothing changes here).
press $(cell 12 10)
xdotool key Tab
shows "the fast-forward mark" $FAST_MARK
press $(cell 13 10)
e2e_screenshot "$live"
xdotool key Tab
deadline=$((SECONDS + CHECKPOINT_SECONDS))
while e2e_capture && [ -z "$(e2e_colours_differ 404 24 8)" ]; do
  [ $SECONDS -lt $deadline ] || e2e_fail "the fast-forward mark stayed after the second Tab"
  sleep 0.02
done
convert "$SHOT" -crop 56x24+404+24 +repage -scale 200% -depth 8 "rgb:$E2E_WORK/shot-mark.rgb"
e2e_region "$LAST" "$E2E_WORK/window-mark.rgb" "404 24 459 47"
cmp -s "$E2E_WORK/shot-mark.rgb" "$E2E_WORK/window-mark.rgb" ||
  e2e_fail "the screenshot differs from the game's picture where the fast-forward mark stood"
# With the tool put down, a city at rest fast-forwarded for a second.
press $TRANSPORT
xdotool key Tab
sleep 1
xdotool key Tab
xdotool key m
press $SAVE
press $FIRST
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
