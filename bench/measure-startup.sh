#!/bin/sh
# Wall time from the start of the process to its first frame: headless to the title menu's first
# mouse sample, in a window to the first frame presented there. The script holds that one
# sample and then a shot, so the shot's file is written right after the first frame; its time
# stamp less the start is the figure, the PNG's encoding included (the headless run without the
# shot shows what that costs). The whole process, exit included, is timed as well. With two
# builds, their runs alternate, so that the shared machine's load falls on both alike.
#   bench/measure-startup.sh [BUILD_DIR [OTHER_BUILD_DIR]] [RUNS]   (default build/release, 20 runs)
# Without DISPLAY the script runs itself again under a private Xvfb when xvfb-run is installed.
# That server is kept from resetting itself each time its last client leaves (-noreset), as a
# desktop's server never does: a reset (the keyboard map compiled again) would otherwise be
# waited for by the next start.
set -eu

if [ -z "${DISPLAY:-}" ] && [ -z "${QV_UNDER_XVFB:-}" ] && command -v xvfb-run > /dev/null; then
  QV_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" sh "$0" "$@"
fi

. "$(dirname "$0")/build_arguments.sh"
read_builds 20 "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Measured with the defaults: the player's settings are neither read nor written.
export XDG_CONFIG_HOME="$work/config"
printf 'wait 1\nshot %s\n' "$work/first-frame.png" > "$work/first-frame.txt"
printf 'wait 1\n' > "$work/no-shot.txt"

# Prints the fastest, the median and the slowest of the numbers (microseconds) in a file.
summary() {
  sort -n "$1" | awk '{ t[NR] = $1 } END {
    printf "fastest %.1f ms, median %.1f ms, slowest %.1f ms", t[1] / 1000, t[int((NR + 1) / 2)] / 1000, t[NR] / 1000 }'
}

# timeRun BUILD N MODE [OPTION...]: one run of build number N to the first frame; appends the
# times to the files of MODE-N.
timeRun() {
  build=$1 label=$3-$2
  shift 3
  rm -f "$work/first-frame.png"
  cp "$build"/game/* "$work"/
  start=$(date +%s%N)
  "$build/quelvarion" "$@" --script "$work/first-frame.txt" --dir "$work" > /dev/null 2>&1 ||
    { echo "failed: $build/quelvarion $*" >&2; exit 1; }
  end=$(date +%s%N)
  shot=$(stat -c %.9Y "$work/first-frame.png" | tr -d .)
  echo $(((shot - start) / 1000)) >> "$work/first-$label"
  echo $(((end - start) / 1000)) >> "$work/whole-$label"
}

# timeAll MODE [OPTION...]: every build, RUNS times each, in turn.
timeAll() {
  mode=$1
  in_turns timeRun "$@"
  n=0
  for build in $builds; do
    n=$((n + 1))
    echo "  $(basename "$build"):"
    echo "    to the first frame: $(summary "$work/first-$mode-$n")"
    echo "    whole process:      $(summary "$work/whole-$mode-$n") ($runs runs)"
  done
}

echo "headless, to the title menu's first sample:"
timeAll headless --headless
n=0
for build in $builds; do
  n=$((n + 1))
  i=0
  while [ "$i" -lt "$runs" ]; do
    start=$(date +%s%N)
    "$build/quelvarion" --headless --script "$work/no-shot.txt" --dir "$work" > /dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000)) >> "$work/bare-$n"
    i=$((i + 1))
  done
  echo "  $(basename "$build") without the shot, whole process: $(summary "$work/bare-$n")"
done
if [ -n "${DISPLAY:-}" ]; then
  echo "window on $DISPLAY, to the first frame presented:"
  timeAll window
else
  echo "no display and no xvfb-run: the window was not measured"
fi
