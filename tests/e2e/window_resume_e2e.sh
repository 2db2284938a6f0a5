#!/usr/bin/env bash
# A session killed in the window and resumed: a city founded and built, the game killed with
# SIGKILL, then started again with --resume; the resumed city's dump equals that of a headless
# replay of the journal the killed game left. Without --resume the next start asks first (N
# starts as usual, at the title; SIGTERM then ends it at once, its journal ended); a damaged
# journal is refused with its line and changes nothing.
#
# usage: window_resume_e2e.sh GAME GAME_DIRECTORY
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"
e2e_start_display
MODE=live

live="$E2E_WORK/live"
e2e_fresh_dir "$live"
cp -r "$live" "$E2E_WORK/start"
readonly TITLE_COLOURS="63 100 0  62 100 8  10 50 15  56 48 0  8 48 7"
e2e_start_game "$live"
# The title shown first: a press before the window has its focus would be the focusing click.
shows "the title" $TITLE_COLOURS
press_for_entry $FIRST 2
enter_shown Aoba $NAME_FIELD
press $TRANSPORT
hold $(cell 6 10)
for x in 7 8 9 10; do drag $(cell $x 10); done
release
press $TRANSPORT
press $ZONES
hold $(cell 7 9)
for x in 8 9 10; do drag $(cell $x 9); done
release

# Within a second the journal holds the city left unsaved; then the game is killed outright.
journal="$live/journal/session-000001.txt"
deadline=$((SECONDS + CHECKPOINT_SECONDS))
until grep -q '^# changed$' "$journal" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || e2e_fail "the journal never marked the city changed"
  sleep 0.05
done
sleep 1.2
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
: >"$E2E_WORK/game.pid"
head -1 "$journal" | grep -qx '# quelvarion journal 1' || e2e_fail "the journal has no header"
grep -q '^# end' "$journal" && e2e_fail "a killed game wrote an end into its journal"
grep -qx 'type Aoba' "$journal" || e2e_fail "the journal lacks the city's name"
cp "$journal" "$E2E_WORK/killed.txt"

# The reference: the journal replayed headless from the same start, dumped where it ends.
cp -r "$E2E_WORK/start" "$E2E_WORK/reference"
# (Its whole lines: a line the kill cut short is the part of the last second a resume drops too.)
{ head -n "$(wc -l <"$E2E_WORK/killed.txt")" "$E2E_WORK/killed.txt"; echo "dump $E2E_WORK/reference.json"; } >"$E2E_WORK/reference.txt"
e2e_run_headless "$E2E_WORK/reference.txt" "$E2E_WORK/reference"

# A damaged copy is refused, by the window as headless, and nothing changes.
cp -r "$live" "$E2E_WORK/damaged"
sed -i '3s/.*/wiat 12/' "$E2E_WORK/damaged/journal/session-000001.txt"
echo "dump $E2E_WORK/never.json" >"$E2E_WORK/dump-never.txt"
status=0
"$E2E_GAME" --headless --resume --script "$E2E_WORK/dump-never.txt" --dir "$E2E_WORK/damaged" \
  >"$E2E_WORK/damaged.out" 2>&1 || status=$?
[ "$status" = 1 ] || e2e_fail "a damaged journal resumed headless with status $status"
grep -q 'is damaged (line 3)' "$E2E_WORK/damaged.out" || e2e_fail "no clear line: $(cat "$E2E_WORK/damaged.out")"
[ ! -e "$E2E_WORK/never.json" ] || e2e_fail "a damaged journal was played"
[ "$(ls "$E2E_WORK/damaged/journal")" = session-000001.txt ] || e2e_fail "the refusal changed journal/"

# Without --resume the window asks before the title: N starts as usual, and the title shows.
cp -r "$live" "$E2E_WORK/asked"
e2e_start_game "$E2E_WORK/asked"
shows "the question before the title, not the title" 0 0 0  10 50 0  63 100 0
xdotool key --window "$WIN" n
shows "the title after N" $TITLE_COLOURS
# A signal ends the game at once, with nothing asked, and the journal says it ended.
kill -TERM "$GAME_PID"
e2e_expect_game_end 0
[ "$(tail -1 "$E2E_WORK/asked/journal/session-000002.txt")" = "# end" ] ||
  e2e_fail "the journal of a game ended by SIGTERM ends with: $(tail -1 "$E2E_WORK/asked/journal/session-000002.txt")"

# Y resumes: the new session's journal holds the killed one's play again, up to where it stopped.
cp -r "$live" "$E2E_WORK/yes"
e2e_start_game "$E2E_WORK/yes"
shows "the question again" 0 0 0  10 50 0  63 100 0
xdotool key --window "$WIN" y
deadline=$((SECONDS + CHECKPOINT_SECONDS))
until [ -f "$E2E_WORK/yes/journal/session-000002.txt" ] &&
  [ "$(grep -c '^type Aoba$' "$E2E_WORK/yes/journal/session-000002.txt")" = 1 ] &&
  grep -q '^# changed$' "$E2E_WORK/yes/journal/session-000002.txt"; do
  [ $SECONDS -lt $deadline ] || e2e_fail "Y did not resume the killed session"
  sleep 0.05
done
kill -TERM "$GAME_PID"
e2e_expect_game_end 0

# The resumed window: the journal replayed, then the dump the script asks for at once.
echo "dump $E2E_WORK/resumed.json" >"$E2E_WORK/dump.txt"
# (It ends as soon as its script is used up, perhaps before its window could be looked for.)
status=0
"$E2E_GAME" --scale 2 --dir "$live" --resume --script "$E2E_WORK/dump.txt" \
  >"$E2E_WORK/resumed.out" 2>&1 || status=$?
[ "$status" = 0 ] || e2e_fail "the resumed window ended with $status: $(tail -3 "$E2E_WORK/resumed.out")"
[ -s "$E2E_WORK/resumed.json" ] || e2e_fail "the resumed game wrote no dump"
cmp "$E2E_WORK/reference.json" "$E2E_WORK/resumed.json" ||
  e2e_fail "the resumed city differs from the journal's replay: $(diff <(tr , '\n' <"$E2E_WORK/reference.json") <(tr , '\n' <"$E2E_WORK/resumed.json") | head -5)"
grep -q '"cityName": *"Aoba"' "$E2E_WORK/resumed.json" || e2e_fail "the resumed city is not Aoba"
e2e_log "resumed to the same city"
e2e_pass
