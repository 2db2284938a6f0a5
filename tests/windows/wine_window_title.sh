#!/usr/bin/env bash
# The Windows exe in a real window under Wine on a private X display: at scale 1 the window must
# show the golden title picture, every pixel; closed with Alt+F4, the game ends and writes its
# settings (the window's size) into %APPDATA%\QUELVARION\settings.ini.
#
#   wine_window_title.sh <wine prefix> <quelvarion.exe> <game data dir> <golden title.png>
set -euo pipefail
here=$(dirname "$0")
source "$here/wine_env.sh" "$1"
exe=$2
data=$3
golden=$4

for tool in Xvfb xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "missing $tool (./dev windows installs it)"; exit 1; }
done
work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  # Wine's server holds the display until it is told to go.
  DISPLAY=$display "$WINESERVER" -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of this test's own: the first free number from 140.
display=""
for n in $(seq 140 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Wine's desktop is made by the first program of a session, with that program's display: a
# session left by a headless run has none. This test runs alone (RUN_SERIAL) and starts its own.
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w 2>/dev/null || true

settings="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/QUELVARION/settings.ini"
rm -f "$settings"

mkdir -p "$work/game"
cp "$data"/QVCHR.DAT "$data"/QVSTA?.SAV "$work/game"/
(cd "$work/game" && exec "$WINE" "$exe" --dir . --scale 1 >"$work/game.log" 2>&1) &
game=$!

# While the window plays in its game directory, a second game there is turned away (status 4),
# naming the holder: the lock on the directory holds between two Windows processes.
second_game_is_refused() {
  printf 'wait 1\n' >"$work/one.txt"
  local status=0
  (cd "$work/game" && "$WINE" "$exe" --headless --script ../one.txt --dir .) >"$work/second.log" 2>&1 ||
    status=$?
  [ "$status" = 4 ] || { echo "FAIL: a second game in the directory ended with $status:"; cat "$work/second.log"; exit 1; }
  echo "ok   a second game in the same directory is turned away: $(head -1 "$work/second.log")"
}

close_and_check_settings() {
  xdotool key --window "$1" alt+F4
  local until=$((SECONDS + 20))
  while kill -0 "$game" 2>/dev/null && [ $SECONDS -lt $until ]; do sleep 0.2; done
  kill -0 "$game" 2>/dev/null && { echo "FAIL: Alt+F4 did not end the game"; exit 1; }
  game=""
  [ -f "$settings" ] || { echo "FAIL: no settings written at $settings"; exit 1; }
  [ ! -e "$work/game/quelvarion.lock" ] || { echo "FAIL: the lock file stayed after the game"; exit 1; }
  grep -qx "width = 640" "$settings" && grep -qx "height = 400" "$settings" ||
    { echo "FAIL: the settings do not hold the window's size:"; cat "$settings"; exit 1; }
  echo "ok   Alt+F4 ended the game, which wrote the window's size into %APPDATA%\QUELVARION\settings.ini"
}

# The window's inside, captured until it is the title (Wine's start takes a few seconds).
deadline=$((SECONDS + 60))
while [ $SECONDS -lt $deadline ]; do
  if ! kill -0 "$game" 2>/dev/null; then
    echo "FAIL: the game ended before its title was seen"
    cat "$work/game.log"
    exit 1
  fi
  window=$(xdotool search --onlyvisible --name QUELVARION 2>/dev/null | head -1 || true)
  if [ -n "$window" ] && import -window "$window" "$work/shot.png" 2>/dev/null; then
    size=$(identify -format '%wx%h' "$work/shot.png" 2>/dev/null || true)
    if [ "$size" = 640x400 ]; then
      differing=$(compare -metric AE "$work/shot.png" "$golden" null: 2>&1 || true)
      if [ "$differing" = 0 ]; then
        echo "ok   the window under Wine shows the title, every pixel of 640 x 400"
        second_game_is_refused
        close_and_check_settings "$window"
        exit 0
      fi
    fi
  fi
  sleep 0.5
done
echo "FAIL: the window never showed the title (last capture: ${size:-none}, ${differing:-?} pixels differ)"
cat "$work/game.log"
cp "$work/shot.png" "${TMPDIR:-/tmp}/qv-wine-title-last.png" 2>/dev/null && \
  echo "the last capture is in ${TMPDIR:-/tmp}/qv-wine-title-last.png"
exit 1
