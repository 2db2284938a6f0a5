#!/usr/bin/env bash
# Closing the window as a window manager asks (its close button, Alt+F4): with the city changed
# since its last save or load, the question shows over the picture and N or Esc goes back to
# the game, Y quits; right after a save, and on the title, the game ends at once; so does a
# signal (SIGTERM, SIGHUP), whatever the city.
#
# usage: window_close_e2e.sh GAME GAME_DIRECTORY CLOSE_REQUEST
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"
CLOSE=$(realpath -- "$3")

# The question's grey frame and black ground, over the middle of the map view.
readonly QUESTION="140 172 8  141 173 0"

close_window() { "$CLOSE" "$WIN"; }

# The game still runs a while after the request: it did not end.
still_running() {
  sleep 0.5
  kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "$1: the game ended"
}

e2e_start_display
live="$E2E_WORK/live"
e2e_fresh_dir "$live"
MODE=live

# On the title, closing ends the game at once.
e2e_start_game "$live"
shows "the title menu" 208 176 7  300 192 8  300 193 0
close_window
e2e_expect_game_end 0

# A new city, its calendar all but still (WAIT 6000): closing asks; N and Esc go back.
e2e_start_game "$live"
shows "the title menu" 208 176 7  300 192 8  300 193 0
press $FIRST
shows "the sunken name field" 208 240 8  209 241 0  300 241 0  351 250 7
enter_shown Shut $NAME_FIELD
press $WAIT
enter_shown $STILL $BOTTOM_LINE
for back in n Escape; do
  close_window
  shows "the close question" $QUESTION
  xdotool key "$back"
  deadline=$((SECONDS + CHECKPOINT_SECONDS))
  while e2e_capture && [ -z "$(e2e_colours_differ $QUESTION)" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "the question stayed after $back"
    sleep 0.02
  done
  still_running "after $back"
done
# Saved: closing now ends at once.
press $SAVE
press $FIRST
close_window
e2e_expect_game_end 0
[ -f "$live/QVLA1.SAV" ] || e2e_fail "the city was not saved"

# Loaded and changed (a road): Y quits without saving.
e2e_start_game "$live"
shows "the title menu" 208 176 7  300 192 8  300 193 0
press $SECOND
press $FIRST
press $TRANSPORT
press $(cell 10 10)
press $TRANSPORT
close_window
shows "the close question" $QUESTION
xdotool key y
e2e_expect_game_end 0
mapfile -t record < <(e2e_record_fields "$live" 1)
[ "${record[2]}" = 3000 ] || e2e_fail "the road was saved: funds ${record[2]}"

# A signal asks nothing: the changed city's game ends at once (SIGHUP by its default action).
# (SIGINT, which ends it the same way from a terminal, is ignored by a game started in the
# background of a script, as here.)
for signal in TERM HUP; do
  rm -rf "$live/journal"  # no resume question before the title
  e2e_start_game "$live"
  shows "the title menu" 208 176 7  300 192 8  300 193 0
  press $SECOND
  press $FIRST
  press $TRANSPORT
  press $(cell 11 10)
  kill -s "$signal" "$GAME_PID"
  deadline=$((SECONDS + CHECKPOINT_SECONDS))
  while kill -0 "$GAME_PID" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || e2e_fail "SIG$signal did not end the game"
    sleep 0.05
  done
  wait "$GAME_PID" || true
  GAME_PID=""
  : >"$E2E_WORK/game.pid"
done
e2e_pass
