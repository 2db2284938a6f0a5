#!/usr/bin/env bash
# Fullscreen on a bare X server (no window manager), with F11 and with Alt+Enter: the window
# covers the display, the picture is laid out in its middle and keeps following the game, and
# the switch back gives the window its old size, with the game going on as the replay does.
#
# usage: window_fullscreen_e2e.sh GAME GAME_DIRECTORY
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"

# The display of e2e_start_display, and where the scale-2 picture stands on it.
readonly DISPLAY_W=1600 DISPLAY_H=1000
readonly CENTRE_X=$(((DISPLAY_W - WIN_W) / 2)) CENTRE_Y=$(((DISPLAY_H - WIN_H) / 2))

# toggle KEYS W H: presses the keys and waits until the window is W x H (at the display's
# corner when it covers the display); the picture then stands in its middle.
toggle() {
  local keys=$1 want_w=$2 want_h=$3
  [ "$MODE" = live ] || return 0
  xdotool key "$keys"
  # shellcheck disable=SC2034 # SCREEN and WINDOW: set by getwindowgeometry --shell
  local deadline=$((SECONDS + CHECKPOINT_SECONDS)) WIDTH HEIGHT X Y SCREEN WINDOW
  for (( ; ; )); do
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    [ "$WIDTH" = "$want_w" ] && [ "$HEIGHT" = "$want_h" ] && break
    [ $SECONDS -lt $deadline ] || e2e_fail "after $keys the window is ${WIDTH}x$HEIGHT, not ${want_w}x$want_h"
    sleep 0.05
  done
  if [ "$want_w" = "$DISPLAY_W" ]; then
    if [ "$X" != 0 ] || [ "$Y" != 0 ]; then
      e2e_fail "after $keys the fullscreen window stands at $X,$Y"
    fi
    # shellcheck disable=SC2034 # read by the library's captures and moves
    PIC_X=$CENTRE_X PIC_Y=$CENTRE_Y
  else
    # shellcheck disable=SC2034
    PIC_X=0 PIC_Y=0
  fi
  e2e_log "$keys: window ${WIDTH}x$HEIGHT"
}

# The bars around the picture are black: two points well outside it, in the latest capture of
# the whole window.
bars_black() {
  [ "$MODE" = live ] || return 0
  local name=$1 full="$E2E_WORK/full.rgb" point got
  import -silent -window "$WIN" -depth 8 "rgb:$full"
  for point in "10 10" "$((DISPLAY_W - 5)) $((DISPLAY_H - 5))" "$((CENTRE_X - 1)) 500"; do
    read -r x y <<<"$point"
    got=$(od -An -tx1 -j $(((y * DISPLAY_W + x) * 3)) -N3 "$full" | tr -d ' \n')
    [ "$got" = 000000 ] || e2e_fail "$name: the bar at $x,$y is #$got"
  done
}

run() {
  checkpoint title
  toggle F11 $DISPLAY_W $DISPLAY_H
  checkpoint title-fullscreen
  bars_black "fullscreen title"
  # The picture follows the game in fullscreen: the naming dialog opens.
  press_for_entry $FIRST 2
  checkpoint naming
  toggle F11 $WIN_W $WIN_H
  checkpoint naming-windowed
  enter Aoba $NAME_FIELD
  press_for_entry $WAIT 1
  checkpoint named
  enter $STILL $BOTTOM_LINE
  toggle alt+Return $DISPLAY_W $DISPLAY_H
  press $INFO
  checkpoint info-fullscreen
  bars_black "fullscreen info box"
  press $INFO
  toggle alt+Return $WIN_W $WIN_H
  checkpoint info-closed
  press $QUIT
}

e2e_start_display
MODE=script
SCRIPT="$E2E_WORK/fullscreen.txt" REF="$E2E_WORK/ref"
mkdir -p "$REF"
: >"$SCRIPT"
run
e2e_fresh_dir "$E2E_WORK/ref-dir"
e2e_run_headless "$SCRIPT" "$E2E_WORK/ref-dir"

live="$E2E_WORK/live"
e2e_fresh_dir "$live"
MODE=live
e2e_start_game "$live"
run
e2e_expect_game_end 0
e2e_pass
