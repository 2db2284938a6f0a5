#!/usr/bin/env bash
# A window covered by another and uncovered again, and one taken off the screen and put back
# (as a minimised window is), shows the game's whole picture again, read back from the screen
# itself: with no window manager and no backing store, nothing but the game can repaint it.
#
# usage: window_expose_e2e.sh GAME GAME_DIRECTORY
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"
command -v xev >/dev/null 2>&1 || {
  [ "${CI:-}" = "true" ] && e2e_fail "missing tool: xev"
  echo "e2e: skipped, missing tool: xev (./dev test installs it)" >&2
  exit 77
}

COVER_PID=""
stop_cover() {
  if [ -n "$COVER_PID" ]; then
    kill "$COVER_PID" 2>/dev/null || true
    wait "$COVER_PID" 2>/dev/null || true
    COVER_PID=""
  fi
}

# What the screen shows where the window stands, from the root window (raw RGB, window-sized).
WIN_X=0
WIN_Y=0
screen_capture() {
  import -silent -window root -crop "${WIN_W}x$WIN_H+$WIN_X+$WIN_Y" +repage -depth 8 "rgb:$1"
}

# poll_screen same|changed REF WHAT: captures the screen until it shows REF (or no longer does).
poll_screen() {
  local want=$1 ref=$2 what=$3 now="$E2E_WORK/screen-now.rgb"
  local deadline=$((SECONDS + CHECKPOINT_SECONDS))
  for (( ; ; )); do
    screen_capture "$now"
    if cmp -s "$ref" "$now"; then
      [ "$want" = same ] && return 0
    else
      [ "$want" = changed ] && return 0
    fi
    if [ $SECONDS -ge $deadline ]; then
      convert -size "${WIN_W}x$WIN_H" -depth 8 "rgb:$now" "$E2E_WORK/screen-now.png"
      convert -size "${WIN_W}x$WIN_H" -depth 8 "rgb:$ref" "$E2E_WORK/screen-ref.png"
      e2e_fail "$what after $CHECKPOINT_SECONDS s (see $E2E_WORK/screen-*.png)"
    fi
    sleep 0.05
  done
}

e2e_start_display
live="$E2E_WORK/live"
e2e_fresh_dir "$live"
MODE=live
e2e_start_game "$live"
trap 'stop_cover; e2e_cleanup' EXIT
eval "$(xdotool getwindowgeometry --shell "$WIN" | sed -n 's/^X=/WIN_X=/p; s/^Y=/WIN_Y=/p')"
shows "the title menu" 208 176 7  300 192 8  300 193 0
shown="$E2E_WORK/shown.rgb"
screen_capture "$shown"
# The window's own capture and the screen agree before anything covers it.
cmp -s "$LAST" "$shown" || e2e_fail "the screen does not show the window's picture at $WIN_X,$WIN_Y"

# Another program's window over the middle of the game's, then gone.
xev -geometry "600x400+$((WIN_X + 300))+$((WIN_Y + 200))" >/dev/null 2>&1 &
COVER_PID=$!
poll_screen changed "$shown" "the covering window never showed"
stop_cover
poll_screen same "$shown" "the uncovered part of the window is not drawn again"
e2e_log "uncovered: repainted"

# The window taken off the screen and put back.
xdotool windowunmap --sync "$WIN"
poll_screen changed "$shown" "the window stayed on the screen when unmapped"
xdotool windowmap --sync "$WIN"
poll_screen same "$shown" "the window put back is not drawn again"
e2e_log "mapped again: repainted"

press $THIRD
e2e_expect_game_end 0
e2e_pass
