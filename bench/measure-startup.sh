#!/bin/sh
# Wall time from the start of the process to its first frame: headless to the title menu's first
# mouse sample, in a window to the first frame presented there. The script holds that one
# sample and then a shot, so the shot's file is written right after the first frame; its time
# stamp less the start is the figure, the PNG's encoding included (the headless run without the
# shot shows what that costs). The whole process, exit included, is timed as well.
#   bench/measure-startup.sh [BUILD_DIR] [RUNS]     (default build/release, 20 runs)
# Without DISPLAY the script runs itself again under a private Xvfb when xvfb-run is installed.
set -eu

if [ -z "${DISPLAY:-}" ] && [ -z "${QV_UNDER_XVFB:-}" ] && command -v xvfb-run > /dev/null; then
  QV_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" sh "$0" "$@"
fi

build=$(cd "${1:-build/release}" && pwd)
runs=${2:-20}
game="$build/quelvarion"
[ -x "$game" ] || { echo "no $game: build the release preset first" >&2; exit 1; }
[ -f "$build/game/QVCHR.DAT" ] || { echo "no $build/game/QVCHR.DAT: build the assets" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Measured with the defaults: the player's settings are neither read nor written.
export XDG_CONFIG_HOME="$work/config"
cp "$build"/game/* "$work"/
printf 'wait 1\nshot %s\n' "$work/first-frame.png" > "$work/first-frame.txt"
printf 'wait 1\n' > "$work/no-shot.txt"

# Prints the fastest, the median and the slowest of the numbers (microseconds) in a file.
summary() {
  sort -n "$1" | awk '{ t[NR] = $1 } END {
    printf "fastest %.1f ms, median %.1f ms, slowest %.1f ms", t[1] / 1000, t[int((NR + 1) / 2)] / 1000, t[NR] / 1000 }'
}

# Runs the game $runs times with the arguments given.
timeRuns() {
  : > "$work/first"
  : > "$work/whole"
  i=0
  while [ "$i" -lt "$runs" ]; do
    rm -f "$work/first-frame.png"
    start=$(date +%s%N)
    "$game" "$@" --script "$work/first-frame.txt" --dir "$work" > /dev/null 2>&1 ||
      { echo "failed: $game $*" >&2; exit 1; }
    end=$(date +%s%N)
    shot=$(stat -c %.9Y "$work/first-frame.png" | tr -d .)
    echo $(((shot - start) / 1000)) >> "$work/first"
    echo $(((end - start) / 1000)) >> "$work/whole"
    i=$((i + 1))
  done
  echo "  to the first frame: $(summary "$work/first")"
  echo "  whole process:      $(summary "$work/whole") ($runs runs)"
}

echo "headless, to the title menu's first sample:"
timeRuns --headless
: > "$work/whole"
i=0
while [ "$i" -lt "$runs" ]; do
  start=$(date +%s%N)
  "$game" --headless --script "$work/no-shot.txt" --dir "$work" > /dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000)) >> "$work/whole"
  i=$((i + 1))
done
echo "  without the shot, whole process: $(summary "$work/whole")"
if [ -n "${DISPLAY:-}" ]; then
  echo "window on $DISPLAY, to the first frame presented:"
  timeRuns
else
  echo "no display and no xvfb-run: the window was not measured"
fi
