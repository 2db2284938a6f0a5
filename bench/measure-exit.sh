#!/bin/sh
# What an open audio device adds to a window's run: the same short replay in a window, under its
# own Xvfb, with SDL's dummy audio driver (a device opens, as with a sound card) and with no audio
# driver at all. The difference of the medians is what the device's opening and closing hold the
# program up by, most of it at the exit.
#   bench/measure-exit.sh [BUILD_DIR] [RUNS]     (default build/release, 7)
set -eu
build=$(cd "${1:-build/release}" && pwd)
runs=${2:-7}
command -v Xvfb > /dev/null || { echo "needs Xvfb" >&2; exit 1; }
work=$(mktemp -d)
# A display of its own, on the first free number.
Xvfb -displayfd 3 -screen 0 1600x1000x24 3> "$work/display" > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2> /dev/null; rm -rf "$work"' EXIT
while [ ! -s "$work/display" ]; do sleep 0.1; done
display=:$(cat "$work/display")
cp "$build"/game/QVCHR.DAT "$(dirname "$0")"/../assets/QVSTA?.SAV "$work"/
printf 'at 250 180\ndown left\nwait 1\nup left\nwait 2\ntype ＥＸＩＴ\nat 580 330\nwait 30\n' > "$work/run.txt"
median() {
  for run in $(seq "$runs"); do
    start=$(date +%s%N)
    SDL_AUDIODRIVER=$1 DISPLAY=$display "$build/quelvarion" --dir "$work" --script "$work/run.txt" \
      2> /dev/null || { echo "the game failed" >&2; exit 1; }
    echo $(( ($(date +%s%N) - start) / 1000 ))
  done | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}
with=$(median dummy)
without=$(median none)
awk -v w="$with" -v o="$without" 'BEGIN {
  printf "run with an audio device %.1f ms, without %.1f ms: the device adds %.1f ms\n", w / 1000, o / 1000, (w - o) / 1000 }'
