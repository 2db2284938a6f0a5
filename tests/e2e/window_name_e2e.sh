#!/usr/bin/env bash
# A city named in Japanese, typed into the real window as UTF-8 text: the name band, the slot
# list and the saved record show it, in Shift-JIS on disk, and the recording replays it.
#
# usage: window_name_e2e.sh GAME GAME_DIRECTORY
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"

readonly NAME="青葉市"

named_run() {
  checkpoint title
  press_for_entry $FIRST 2
  checkpoint naming
  enter "$NAME" $NAME_FIELD
  # The founded city with its name on the band, still on its first day.
  press_for_entry $WAIT 1
  checkpoint named
  enter $STILL $BOTTOM_LINE

  press $SAVE
  checkpoint save-dialog $DIALOG_BOX
  press $SECOND
  # The slot list now offers slot 2 under the name.
  press $SAVE
  checkpoint save-dialog-listed $DIALOG_BOX
  press $SAVE
  checkpoint cancelled
  press $QUIT
}

e2e_start_display
MODE=script
SCRIPT="$E2E_WORK/named.txt" REF="$E2E_WORK/ref"
mkdir -p "$REF"
: >"$SCRIPT"
named_run
e2e_fresh_dir "$E2E_WORK/ref-dir"
e2e_run_headless "$SCRIPT" "$E2E_WORK/ref-dir"

e2e_start_recorded_game
named_run
e2e_expect_game_end 0

# The record holds the name's Shift-JIS bytes and the new city's values, byte for byte.
expected="$E2E_WORK/expected.SAV"
{
  printf '"'
  printf '%s' "$NAME" | iconv -f UTF-8 -t CP932
  printf '",1,3000,0,0,0,0,0,0,512,48,%s,2000,1,1\r\n' $STILL
} >"$expected"
cmp "$expected" "$live/QVSTA2.SAV" >&2 || e2e_fail "QVSTA2.SAV is not the record of $NAME: $(od -c "$live/QVSTA2.SAV" | head -3)"
cmp -s "$live/QVSTA2.SAV" "$E2E_WORK/ref-dir/QVSTA2.SAV" || e2e_fail "the window and the replay saved different records"

# The recording wrote the typed name as text, and replays to the same four files.
grep -qx "type $NAME" "$E2E_WORK/recording.txt" || e2e_fail "the recording has no 'type $NAME'"
cp -r "$E2E_WORK/start" "$E2E_WORK/replay"
e2e_run_headless "$E2E_WORK/recording.txt" "$E2E_WORK/replay"
e2e_same_slot "$live" "$E2E_WORK/replay" 2
e2e_pass
