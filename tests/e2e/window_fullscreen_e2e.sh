#!/usr/bin/env bash
# Fullscreen on a bare X server (no window manager), with F11 and with Alt+Enter: the window
# covers the display, the picture is laid out in its middle and keeps following the game, and
# the switch back gives the window its old size, with the game going on as the replay does.
# Then, under a window manager that grants no change of size and does not announce itself, the
# switch does not take: the window stays as it was, the picture in it keeps following the game,
# the next switch is tried afresh, and the game does not remember itself as fullscreen.
#
# usage: window_fullscreen_e2e.sh GAME GAME_DIRECTORY [REFUSING_WINDOW_MANAGER]
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"
REFUSING_WM=${3:+$(realpath -- "$3")}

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

# --- a window manager that refuses every change of size ---

# refused KEYS: presses the keys; the window asks for the display's size and then for its own
# back, both refused (as the window manager's log shows), and the window stays as it was.
refused() {
  [ "$MODE" = live ] || return 0
  local asked
  asked=$(grep -c '^size' "$WM_LOG" || true)
  xdotool key "$1"
  local deadline=$((SECONDS + CHECKPOINT_SECONDS))
  until tail -n +"$((asked + 1))" "$WM_LOG" | grep -qx "size $DISPLAY_W $DISPLAY_H" &&
    tail -n +"$((asked + 1))" "$WM_LOG" | sed -n "/^size $DISPLAY_W $DISPLAY_H\$/,\$p" | grep -qx "size $WIN_W $WIN_H"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "after $1 the window asked for no fullscreen and back: $(cat "$WM_LOG")"
    sleep 0.05
  done
  local WIDTH HEIGHT X Y SCREEN WINDOW # set by getwindowgeometry --shell
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  [ "$WIDTH x $HEIGHT" = "$WIN_W x $WIN_H" ] || e2e_fail "after $1 the window is ${WIDTH}x$HEIGHT"
  e2e_log "$1 refused: window ${WIDTH}x$HEIGHT at $X,$Y"
}

refused_run() {
  checkpoint title
  refused F11
  checkpoint title-refused
  # The picture follows the game in the window: the naming dialog opens.
  press_for_entry $FIRST 2
  checkpoint naming
  enter Aoba $NAME_FIELD
  press_for_entry $WAIT 1
  checkpoint named
  # Tried afresh, during the entry.
  refused alt+Return
  checkpoint named-refused
  enter $STILL $BOTTOM_LINE
  press $QUIT
}

if [ -z "$REFUSING_WM" ]; then
  e2e_log "no refusing window manager given: the refused switch was not tried"
  e2e_pass
  exit 0
fi
MODE=script
SCRIPT="$E2E_WORK/refused.txt" REF="$E2E_WORK/ref-refused"
mkdir -p "$REF"
: >"$SCRIPT"
refused_run
e2e_fresh_dir "$E2E_WORK/ref-refused-dir"
e2e_run_headless "$SCRIPT" "$E2E_WORK/ref-refused-dir"

WM_LOG="$E2E_WORK/window-manager.log"
"$REFUSING_WM" >"$WM_LOG" 2>&1 &
WM_PID=$!
deadline=$((SECONDS + START_SECONDS))
until grep -qx ready "$WM_LOG"; do
  kill -0 "$WM_PID" 2>/dev/null || e2e_fail "the window manager did not start: $(cat "$WM_LOG")"
  [ $SECONDS -lt $deadline ] || e2e_fail "the window manager is not ready after $START_SECONDS s"
  sleep 0.05
done
refused_live="$E2E_WORK/refused-live"
e2e_fresh_dir "$refused_live"
MODE=live
e2e_start_game "$refused_live"
refused_run
e2e_expect_game_end 0
kill "$WM_PID" 2>/dev/null || true
wait "$WM_PID" 2>/dev/null || true
settings="$XDG_CONFIG_HOME/quelvarion/settings.ini"
if [ -f "$settings" ] && grep -q '^fullscreen *= *true' "$settings"; then
  e2e_fail "the game kept itself as fullscreen though the switch never took: $(cat "$settings")"
fi
e2e_pass
