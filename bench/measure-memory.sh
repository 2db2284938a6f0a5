#!/bin/sh
# Peak memory (maximum resident set size) of the whole process: a city founded from the title
# menu and 100,000 main-cycle passes with the pointer over the map view, headless, in a window
# (unpaced), and in the window host on SDL's dummy driver, which leaves the display's own
# libraries out of the figure.
#   bench/measure-memory.sh [BUILD_DIR] [PASSES]     (default build/release, 100000)
# Without DISPLAY the script runs itself again under a private Xvfb when xvfb-run is installed.
set -eu

if [ -z "${DISPLAY:-}" ] && [ -z "${QV_UNDER_XVFB:-}" ] && command -v xvfb-run > /dev/null; then
  QV_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" sh "$0" "$@"
fi

build=$(cd "${1:-build/release}" && pwd)
passes=${2:-100000}
game="$build/quelvarion"
[ -x "$game" ] || { echo "no $game: build the release preset first" >&2; exit 1; }
[ -f "$build/game/QVCHR.DAT" ] || { echo "no $build/game/QVCHR.DAT: build the assets" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs GNU time (/usr/bin/time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Measured with the defaults: the player's settings are neither read nor written.
export XDG_CONFIG_HOME="$work/config"
cp "$build"/game/* "$work"/
# A founded city, the passes, and a dump that tells how many ran.
. "$(dirname "$0")/city_script.sh"
city_script "$work/city.txt" "$passes" "$work/state.json"

# measure LABEL VARIABLE=VALUE OPTION...: runs the game on the script with that variable in its
# environment; prints its peak memory and the passes the dump counted.
measure() {
  label=$1
  setting=$2
  shift 2
  rm -f "$work/state.json"
  env "$setting" /usr/bin/time -f %M -o "$work/peak" "$game" "$@" --script "$work/city.txt" --dir "$work" \
    > /dev/null 2> "$work/stderr" || { echo "$label: failed" >&2; cat "$work/stderr" >&2; return 1; }
  ran=$(sed -n 's/.*"passes": *\([0-9]*\).*/\1/p' "$work/state.json")
  awk -v kb="$(tail -n 1 "$work/peak")" -v label="$label" -v ran="$ran" \
    'BEGIN { printf "%-34s %6.1f MB peak (%s passes)\n", label ":", kb / 1024, ran }'
}

measure "headless" QV_NONE=1 --headless
if [ -n "${DISPLAY:-}" ]; then
  measure "window on $DISPLAY, unpaced" QV_NONE=1 --pace 0
else
  echo "no display and no xvfb-run: the window was not measured"
fi
measure "window host, SDL dummy driver" SDL_VIDEODRIVER=dummy --pace 0
