#!/usr/bin/env bash
# A whole game in a real window: founding a city, building with the palette, inspecting, the
# info box, the speed entry, saving, quitting, and continuing from the slot in a second run.
# The first run is recorded, and the recording replays headless to the very same save.
#
# usage: window_play_e2e.sh GAME GAME_DIRECTORY
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"

# The month's number on the status panel (" 1月" from column 65 of row 24): its first two
# cells differ from January's in every other month.
readonly MONTH="520 368 535 383"

# month_goes_by SAMPLES: the player looks on a few seconds, and on until the calendar has left
# the month it showed; the script gives the game SAMPLES samples instead.
month_goes_by() {
  if [ "$MODE" = script ]; then
    e2e_line "wait $1"
    return 0
  fi
  local shown="$E2E_WORK/month.rgb"
  e2e_capture
  e2e_region "$LAST" "$shown" "$MONTH"
  sleep 3
  e2e_poll changed "$shown" $((CHECKPOINT_SECONDS * 1000)) $MONTH || e2e_fail "no month went by"
}

first_run() {
  checkpoint title
  colour "the layout" 63 100 0  62 100 8  10 50 15  56 48 0  8 48 7
  # (Away from the button texts: rows 12, 14 and 16 hold them from column 27.)
  colour "the raised title buttons" 208 176 7  300 192 8  300 193 0  208 208 7  340 215 15  350 215 8  351 215 0  300 224 8  300 225 0  220 248 15

  # Press the first title button; the name field's wait takes one more sample.
  press_for_entry $FIRST 2
  checkpoint naming
  colour "the sunken name field" 208 240 8  209 241 0  300 241 0  209 250 0  351 250 7  300 257 7  350 256 8
  colour "the dialog box over the other buttons" 300 225 15  300 193 15
  enter Aoba $NAME_FIELD

  press_for_entry $WAIT 1
  checkpoint speed
  colour "the sunken WAIT button" 8 325 8  9 330 0  50 330 8  56 322 7  56 335 7
  colour "the raised quit button" 8 336 7  56 340 0  50 345 15
  enter $STILL $BOTTOM_LINE

  # A road along row 10, dragged one cell at a time.
  press $TRANSPORT
  checkpoint road-tool
  colour "the sunken transport button" 9 70 0  50 72 8  56 70 7  56 79 7
  colour "the raised demolish button above" 50 50 15  56 50 0
  hold $(cell 6 10)
  checkpoint road-6
  for x in 7 8 9 10 11 12 13 14; do
    drag $(cell $x 10)
    checkpoint road-$x
  done
  release
  checkpoint road
  colour "road cells on the mini-map" 518 58 8  522 58 8  526 58 8  517 58 2  527 58 2
  press $TRANSPORT
  checkpoint road-tool-released
  colour "the raised transport button" 50 72 15  56 79 0
  colour "the empty picture well" 512 208 8  520 215 8  527 223 8

  # Houses, then (right button) shops along row 9, factories along row 11.
  press $ZONES
  hold $(cell 7 9)
  for x in 8 9 10; do drag $(cell $x 9); checkpoint houses-$x; done
  release
  press $(cell 10 9) right
  checkpoint shops-tool
  hold $(cell 11 9)
  drag $(cell 12 9)
  checkpoint shops-12
  release
  press $(cell 12 9) right
  hold $(cell 7 11)
  for x in 8 9; do drag $(cell $x 11); checkpoint factories-$x; done
  release
  press $ZONES
  checkpoint zones
  colour "zones on the mini-map" 519 57 10  522 57 10  523 57 9  524 57 9  519 59 14  521 59 14

  # A solar power plant and a pump.
  press $PLANTS
  checkpoint plant-tool
  press $(cell 12 12)
  checkpoint plant
  press $PLANTS
  press $PUMPS
  press $(cell 14 12)
  checkpoint pump
  press $PUMPS

  # Trees and a pond for land value.
  press $SCENERY
  press $(cell 8 7)
  press $(cell 11 7)
  press $(cell 8 13)
  press $(cell 8 13) right
  press $(cell 6 12)
  checkpoint pond
  press $SCENERY
  checkpoint built
  colour "plant, pump, trees and pond on the mini-map" 524 60 14  526 60 3  520 55 10  523 55 10  518 60 3

  # Inspect the power plant.
  press $INSPECT
  checkpoint inspect-tool
  colour "the sunken inspect button" 56 256 8  56 258 7  56 271 7
  press $(cell 12 12)
  checkpoint inspect
  press $INSPECT

  # The info box, shown and closed.
  press $INFO
  checkpoint info
  colour "the info box" 192 128 7  367 271 0  366 270 8  300 135 15
  colour "the sunken info button" 56 273 7  56 287 7
  press $INFO
  checkpoint info-closed

  # Let the city run at full speed for a while (a day each pass), then slow it down again.
  # From here on the window and the replay part ways (the window runs more passes), so only the
  # bottom line and the dialog box, which do not depend on it, are compared.
  press_for_entry $WAIT 1
  checkpoint speed-$STILL $BOTTOM_LINE
  enter 0 $BOTTOM_LINE
  month_goes_by 40
  press_for_entry $WAIT 1
  checkpoint speed-0 $BOTTOM_LINE
  enter $STILL $BOTTOM_LINE

  press $SAVE
  checkpoint save-dialog $DIALOG_BOX
  colour "the sunken save button" 56 289 7  56 303 7
  press $FIRST
  press $QUIT
}

second_run() {
  checkpoint title
  press $SECOND
  checkpoint load-dialog
  colour "the sunken load button" 56 305 7  56 319 7
  press $FIRST
  checkpoint loaded
  press $INSPECT
  press $(cell 8 9)
  checkpoint loaded-inspect
  press $INSPECT
  press $QUIT
}

# --- the first run: references, then the window, recorded ---
e2e_start_display
MODE=script
SCRIPT="$E2E_WORK/first.txt" REF="$E2E_WORK/ref1"
mkdir -p "$REF"
: >"$SCRIPT"
first_run
e2e_fresh_dir "$E2E_WORK/ref1-dir"
e2e_run_headless "$SCRIPT" "$E2E_WORK/ref1-dir"

e2e_start_recorded_game
first_run
e2e_expect_game_end 0
e2e_log "first run done"

# --- the recording replays to the same city ---
# The live game cannot be asked for a dump without changing what it did, so its state is taken
# from what it wrote itself: slot 1, saved after a few seconds at WAIT 0, where every pass is a
# day and every pass draws random numbers for growth. The replay of the recording, from a copy
# of the same starting directory, must write the four files of slot 1 byte for byte the same: a
# single sample more or less would move the saved date, and any other difference in the map,
# the funds or the balances shows in the files.
replay="$E2E_WORK/replay"
cp -r "$E2E_WORK/start" "$replay"
grep -q '^type Aoba$' "$E2E_WORK/recording.txt" || e2e_fail "the recording has no 'type Aoba'"
e2e_run_headless "$E2E_WORK/recording.txt" "$replay"
e2e_same_slot "$live" "$replay" 1

mapfile -t record < <(e2e_record_fields "$live" 1)
[ "${record[0]}" = Aoba ] || e2e_fail "slot 1 holds the name '${record[0]}'"
[ "${record[1]}" = 1 ] || e2e_fail "slot 1 is not marked saved"
[ "${record[11]}" = $STILL ] || e2e_fail "slot 1 holds WAIT ${record[11]}"
# At least a month went by at WAIT 0.
[ "${record[12]}" -gt 2000 ] || [ "${record[13]}" -gt 1 ] ||
  e2e_fail "the city did not run: saved on ${record[12]}-${record[13]}-${record[14]}"
e2e_log "slot 1: ${record[*]}"
for n in 2 3; do
  cmp -s "$live/QVSTA$n.SAV" "$E2E_WORK/start/QVSTA$n.SAV" || e2e_fail "slot $n changed"
done

# --- the second run: continue from the slot ---
# Its references replay the same moves from the replay's directory, so the window's loaded city
# is compared with the city that the recording's replay saved.
MODE=script
SCRIPT="$E2E_WORK/second.txt" REF="$E2E_WORK/ref2"
mkdir -p "$REF"
: >"$SCRIPT"
second_run
cp -r "$replay" "$E2E_WORK/ref2-dir"
e2e_run_headless "$SCRIPT" "$E2E_WORK/ref2-dir"

cp -r "$live" "$E2E_WORK/after-first"
MODE=live
e2e_start_game "$live"
second_run
e2e_expect_game_end 0
# Loading and quitting write nothing.
e2e_same_slot "$live" "$E2E_WORK/after-first" 1
e2e_log "second run done"
e2e_pass
