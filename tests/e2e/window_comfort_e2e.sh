#!/usr/bin/env bash
# What the window draws over the game's picture, read from its pixels: the blinking text cursor
# in the name field (shown, hidden, gone with the entry) and the needs view (a bare zone framed
# in land value's green, the legend on the view's last row); a screenshot taken while the needs
# view shows holds the game's picture alone, and the recording replays to the same save.
#
# usage: window_comfort_e2e.sh GAME GAME_DIRECTORY
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"

# The name field's first cell (row 16, column 27, on the grey of the sunken field): the cursor
# is its two bottom pixel rows, in white.
readonly CURSOR="210 254 7  214 255 7"
readonly NO_CURSOR="210 254 8  214 255 8"
# View cell (10, 10), pixels 224..239 x 176..191: a zone there is framed two pixels wide.
readonly ZONE_CELL="10 10"

# rgb_at X Y: the colour (rrggbb) of game pixel (X, Y) in the latest capture.
rgb_at() {
  od -An -tx1 -j "$((((SCALE * $2) * WIN_W + SCALE * $1) * 3))" -N3 "$LAST" | tr -d ' \n'
}

# shows_rgb NAME X Y RRGGBB: captures the window until game pixel (X, Y) has that colour.
shows_rgb() {
  local deadline=$((SECONDS + CHECKPOINT_SECONDS)) got=""
  for (( ; ; )); do
    e2e_capture
    got=$(rgb_at "$2" "$3")
    [ "$got" = "$4" ] && return 0
    [ $SECONDS -lt $deadline ] || e2e_fail "$1: pixel ($2,$3) is #$got, not #$4"
    sleep 0.02
  done
}

e2e_start_display
e2e_start_recorded_game
shows "the title menu" 208 176 7  300 192 8  300 193 0
press $FIRST
shows "the sunken name field" 208 240 8  209 241 0  300 241 0  351 250 7
# The cursor blinks in the empty field: shown, then hidden, then shown again.
shows "the text cursor" $CURSOR
shows "the text cursor hidden" $NO_CURSOR
shows "the text cursor again" $CURSOR
enter_shown Cur $NAME_FIELD
# The entry ended: no cursor where the next cell was (the dialog gone, the map back there).
sleep 0.6
e2e_capture
for x in 232 236 239; do
  [ "$(rgb_at $x 254)" != ffffff ] || e2e_fail "the text cursor stayed after the entry"
done

# A bare zone: the needs view frames it in green (land value lacking first).
press $ZONES
press $(cell $ZONE_CELL)
press $ZONES
xdotool key n
shows_rgb "the needs view's green frame" 224 176 20d020
shows_rgb "the legend's first square" 70 375 20d020
# A screenshot meanwhile: where the frame stands, the game's picture (the zone's own tile).
e2e_screenshot "$live"
xdotool key n
deadline=$((SECONDS + CHECKPOINT_SECONDS))
while e2e_capture && [ "$(rgb_at 224 176)" = 20d020 ]; do
  [ $SECONDS -lt $deadline ] || e2e_fail "the needs view stayed after the second N"
  sleep 0.02
done
# The view above the screenshot's notice.
convert "$SHOT" -crop 432x320+64+16 +repage -scale 200% -depth 8 "rgb:$E2E_WORK/shot-view.rgb"
e2e_region "$LAST" "$E2E_WORK/window-view.rgb" "64 16 495 335"
cmp -s "$E2E_WORK/shot-view.rgb" "$E2E_WORK/window-view.rgb" ||
  e2e_fail "the screenshot differs from the game's picture under the needs view"

press $SAVE
press $FIRST
press $QUIT
e2e_expect_game_end 0
replay="$E2E_WORK/replay"
cp -r "$E2E_WORK/start" "$replay"
e2e_run_headless "$E2E_WORK/recording.txt" "$replay"
e2e_same_slot "$live" "$replay" 1
e2e_pass
