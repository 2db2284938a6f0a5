#!/usr/bin/env bash
# The window on the desktop: its class and icon, standard error clean of the libraries' noise
# (no display, no runtime directory, no sound card), the mute key and the window's size kept in
# the settings file, a bad settings line named once while the game still starts, and the last
# size reopened.
#
# usage: window_desktop_e2e.sh GAME GAME_DIRECTORY APP_ID
# Positions are "x y" words, split on purpose.
# shellcheck disable=SC2086
set -euo pipefail
# shellcheck source=e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

e2e_init "$1" "$2"
readonly APP_ID=$3
command -v xprop >/dev/null 2>&1 || {
  [ "${CI:-}" = "true" ] && e2e_fail "missing tool xprop"
  echo "e2e: skipped, missing xprop" >&2
  exit 77
}
# The machine as a desktop session may find it: SDL picks the sound itself, and there may be
# no runtime directory.
unset SDL_AUDIODRIVER XDG_RUNTIME_DIR
settings="$XDG_CONFIG_HOME/quelvarion/settings.ini"
dir="$E2E_WORK/game"
e2e_fresh_dir "$dir"

# Standard error may hold the one line saying there is no sound, and nothing else.
check_clean() {
  local noise
  noise=$(grep -v '^quelvarion: no sound (.*); the game runs silently$' "$1" || true)
  [ -z "$noise" ] || e2e_fail "standard error holds: $noise"
  [ "$(grep -c '^quelvarion: no sound' "$1" || true)" -le 1 ] || e2e_fail "the missing sound is told more than once"
}

# --- no display: one line, status 1 ---
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$E2E_GAME" --dir "$dir" >/dev/null 2>"$E2E_WORK/nodisplay.err" || status=$?
[ "$status" = 1 ] || e2e_fail "without a display the game ended with $status, not 1"
[ "$(wc -l <"$E2E_WORK/nodisplay.err")" = 1 ] && grep -q '^quelvarion: no window can be opened' "$E2E_WORK/nodisplay.err" ||
  e2e_fail "without a display standard error holds: $(cat "$E2E_WORK/nodisplay.err")"

e2e_start_display
MODE=live

# --- class, icon, mute, size kept ---
e2e_start_game "$dir"
xprop -id "$WIN" WM_CLASS | grep -q "= \"$APP_ID\", \"$APP_ID\"" ||
  e2e_fail "the window class is not $APP_ID: $(xprop -id "$WIN" WM_CLASS)"
xprop -id "$WIN" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || e2e_fail "the window has no 64 x 64 icon"
e2e_pointer_to 320 100
sleep 0.2
xdotool key m
sleep 0.2
press $THIRD # quit from the title menu
e2e_expect_game_end 0
check_clean "$E2E_WORK/game.err"
[ -f "$settings" ] || e2e_fail "no settings were written"
for line in "mute = true" "width = 1280" "height = 800"; do
  grep -qx "$line" "$settings" || e2e_fail "the settings lack '$line': $(cat "$settings")"
done
grep -q '^fullscreen' "$settings" && e2e_fail "fullscreen was written though no key changed it"

# --- a bad line is named once; the last size opens without --scale ---
sed -i 's/^width = 1280$/width = 1000/; s/^height = 800$/height = 700/' "$settings"
echo "volume = loud" >>"$settings"
bad_line=$(wc -l <"$settings")
: >"$E2E_WORK/game.err"
e2e_launch --dir "$dir"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
[ "$WIDTH x $HEIGHT" = "1000 x 700" ] || e2e_fail "the window opened at $WIDTH x $HEIGHT, not its last size 1000 x 700"
# The picture is centred in the larger window at scale 1: the quit button lies 180, 150 further.
# The pointer comes in first: a click at the moment the window gains the focus is not the game's.
xdotool mousemove --window "$WIN" $((280 + 180)) $((248 + 150))
sleep 0.3
xdotool mousedown 1
sleep $SETTLE
xdotool mouseup 1
e2e_expect_game_end 0
warning="quelvarion: $settings:$bad_line: volume needs a whole number from 0 to 100, not 'loud'; the default is kept"
[ "$(grep -cxF "$warning" "$E2E_WORK/game.err")" = 1 ] ||
  e2e_fail "the bad line was not named once: $(cat "$E2E_WORK/game.err")"
grep -vxF "$warning" "$E2E_WORK/game.err" >"$E2E_WORK/rest.err" || true
check_clean "$E2E_WORK/rest.err"

e2e_pass
e2e_log "passed"
