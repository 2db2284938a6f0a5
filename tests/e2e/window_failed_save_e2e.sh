#!/usr/bin/env bash
# A save that fails, chosen in a real window as a player chooses it: the press on the slot is
# held a while, then released, and the message is still in the dialog box while the player
# reads it; only a new click closes it, and that click builds nothing on the map. The window is
# checked against the headless replay of the same moves at each step.
#
# usage: window_failed_save_e2e.sh GAME GAME_DIRECTORY
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"

# Slot 2's record cannot be written: the disk is full when its temporary is written.
full_disk_dir() {
  e2e_fresh_dir "$1"
  e2e_full_disk "$1/QVSTA2.SAV.tmp"
}

failed_save_run() {
  checkpoint title
  press_for_entry $FIRST 2
  checkpoint naming
  enter "Full" $NAME_FIELD
  press_for_entry $WAIT 1
  checkpoint named
  enter $STILL $BOTTOM_LINE

  # The road tool in hand, so that a click reaching the map would build.
  press $TRANSPORT
  press $SAVE
  checkpoint save-dialog $DIALOG_BOX
  hold $SECOND
  idle 0.5 30
  checkpoint message-held $DIALOG_BOX
  release
  idle 0.5 30
  checkpoint message-after-release $DIALOG_BOX
  press $(cell 8 8)
  checkpoint message-closed
  press $QUIT
}

e2e_start_display
MODE=script
SCRIPT="$E2E_WORK/failed.txt" REF="$E2E_WORK/ref"
mkdir -p "$REF"
: >"$SCRIPT"
failed_save_run
full_disk_dir "$E2E_WORK/ref-dir"
e2e_run_headless "$SCRIPT" "$E2E_WORK/ref-dir"
# The replay's own pictures: the message after the release, and no road where the click fell.
cmp -s "$REF/message-held.png" "$REF/message-after-release.png" ||
  e2e_fail "the replay's message changed when the button came up"
cmp -s "$REF/save-dialog.png" "$REF/message-held.png" &&
  e2e_fail "the replay showed no message for the failed save"

live="$E2E_WORK/live"
full_disk_dir "$live"
MODE=live
e2e_start_game "$live"
failed_save_run
e2e_expect_game_end 0
[ -e "$live/QVLA2.SAV" ] && e2e_fail "the failed save left a map file in slot 2"
e2e_pass
