#!/usr/bin/env bash
# Two games on one game directory, in real windows: the second says in one line, on standard
# error and in its window, that the directory is in use and by which process, ends with status 4
# once a key is pressed, and leaves every file as it was; the first plays on and ends as usual,
# leaving no lock file behind.
#
# usage: window_in_use_e2e.sh GAME GAME_DIRECTORY
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"
e2e_start_display

live="$E2E_WORK/live"
e2e_fresh_dir "$live"
MODE=live
e2e_start_game "$live"
first_pid=$GAME_PID
first_win=$WIN
slots_before=$(cd "$live" && md5sum QV*)

"$E2E_GAME" --scale 2 --dir "$live" >"$E2E_WORK/second.out" 2>"$E2E_WORK/second.err" &
second_pid=$!
second_win=""
deadline=$((SECONDS + START_SECONDS))
while [ -z "$second_win" ]; do
  kill -0 "$second_pid" 2>/dev/null || e2e_fail "the second game ended before its window opened: $(cat "$E2E_WORK/second.err")"
  [ $SECONDS -lt $deadline ] || e2e_fail "no window for the second game after $START_SECONDS s"
  second_win=$(xdotool search --onlyvisible --name '^QUELVARION$' 2>/dev/null | grep -vx "$first_win" | head -1 || true)
  [ -n "$second_win" ] || sleep 0.1
done

expected="quelvarion: $live: ゲームのディレクトリは別のゲームが使用中です (プロセス $first_pid)"
[ "$(cat "$E2E_WORK/second.err")" = "$expected" ] ||
  e2e_fail "the second game said '$(cat "$E2E_WORK/second.err")', not '$expected'"

# Its window shows the line (white on black, on the second text row), the key's line, and
# nothing below them.
deadline=$((SECONDS + CHECKPOINT_SECONDS))
while :; do
  import -window "$second_win" "$E2E_WORK/second.png"
  top=$(convert "$E2E_WORK/second.png" -crop "${WIN_W}x32+0+32" -format '%[fx:maxima]' info:)
  [ "$top" = 1 ] && break
  [ $SECONDS -lt $deadline ] || e2e_fail "the second window shows no line at its top"
  sleep 0.1
done
below=$(convert "$E2E_WORK/second.png" -crop "${WIN_W}x640+0+160" -format '%[fx:maxima]' info:)
[ "$below" = 0 ] || e2e_fail "the second window shows more than its line"

xdotool windowfocus "$second_win" key space
deadline=$((SECONDS + CHECKPOINT_SECONDS))
while kill -0 "$second_pid" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || e2e_fail "the second game did not end on a key"
  sleep 0.05
done
status=0
wait "$second_pid" || status=$?
[ "$status" = 4 ] || e2e_fail "the second game ended with $status, not 4"

kill -0 "$first_pid" 2>/dev/null || e2e_fail "the first game ended with the second"
[ "$(cd "$live" && md5sum QV*)" = "$slots_before" ] || e2e_fail "the game directory's files changed"
# The first window takes the focus back, and a click after the focusing moment is the game's.
xdotool windowfocus "$first_win"
sleep 0.5
press $THIRD
e2e_expect_game_end 0
[ -e "$live/quelvarion.lock" ] && e2e_fail "the first game left its lock file"
e2e_pass
