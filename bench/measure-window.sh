#!/bin/sh
# The window's figures, for one build or for two side by side in the same run (each figure
# measured for both in turn, so that the shared machine's load falls on both alike):
#   - CPU while the pointer moves over the map view of a founded city at scale 2, with no tool
#     and with the road tool (whose cell highlight follows the pointer), in percent of a core;
#   - the peak memory of that run (the process's maximum resident set);
#   - unpaced (--pace 0) main-cycle passes a second in a window replaying a script, against the
#     same script headless, and the ratio of the two (timed between two shots in one process).
# The time from process start to the first frame is measured by measure-startup.sh.
#   bench/measure-window.sh [BUILD_DIR [OTHER_BUILD_DIR]] [RUNS]    (default build/release, 3)
# A build directory holds quelvarion and game/ (QVCHR.DAT and the empty records). Without a
# display the script runs itself again under a private Xvfb (no window manager).
set -eu

if [ -z "${QV_UNDER_XVFB:-}" ] && command -v xvfb-run > /dev/null; then
  QV_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" sh "$0" "$@"
fi
for tool in xdotool awk; do
  command -v "$tool" > /dev/null || { echo "needs $tool" >&2; exit 1; }
done

. "$(dirname "$0")/build_arguments.sh"
read_builds 3 "$@"

work=$(mktemp -d)
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)
# Enough that the unpaced passes take a good part of a second even at 100 million a second.
passes=${QV_PASSES:-50000000}

# The median of the numbers in a file.
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# CPU ticks (user + system) the process has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# One move of the pointer every 10 ms for SECONDS, in a square over the map view (game pixels
# 100..400 x 40..340, window pixels twice that), as one xdotool command.
pointer_moves() {
  awk -v win="$1" -v seconds="$2" 'BEGIN {
    n = seconds * 100
    for (i = 0; i < n; i++) {
      t = (i % 400) / 100; side = int(t); f = t - side
      if (side == 0) { x = 100 + 300 * f; y = 40 }
      else if (side == 1) { x = 400; y = 40 + 300 * f }
      else if (side == 2) { x = 400 - 300 * f; y = 340 }
      else { x = 100; y = 340 - 300 * f }
      printf "mousemove --window %s %d %d sleep 0.01 ", win, 2 * x, 2 * y
    }
  }'
}

# pointer_run BUILD LABEL: founds a city in a window at scale 2, then moves the pointer for 4 s
# with no tool and 4 s with the road tool; appends the CPU figures and the peak memory.
pointer_run() {
  build=$1 label=$2 dir="$work/dir-$label"
  rm -rf "$dir" && mkdir -p "$dir" && cp "$build"/game/* "$dir"/
  xdotool mousemove 0 0
  "$build/quelvarion" --scale 2 --dir "$dir" > /dev/null 2> "$work/err-$label" &
  game_pid=$!
  win=""
  tries=0
  while [ -z "$win" ] && [ $tries -lt 100 ]; do
    win=$(xdotool search --onlyvisible --name '^QUELVARION$' 2> /dev/null | head -1 || true)
    [ -n "$win" ] || sleep 0.1
    tries=$((tries + 1))
  done
  [ -n "$win" ] || { echo "$label: no window" >&2; cat "$work/err-$label" >&2; exit 1; }
  sleep 1
  # The title's first button, the name, Enter: a founded city.
  xdotool mousemove --window "$win" 560 368 sleep 0.1 mousedown 1 sleep 0.1 mouseup 1 sleep 0.5
  xdotool type --delay 100 A
  sleep 0.3
  xdotool key Return
  sleep 1
  for tool in none road; do
    if [ "$tool" = road ]; then
      xdotool mousemove --window "$win" 60 144 sleep 0.1 mousedown 1 sleep 0.1 mouseup 1 sleep 0.3
    fi
    before=$(cpu_ticks "$game_pid")
    start=$(date +%s%N)
    # shellcheck disable=SC2046
    xdotool $(pointer_moves "$win" 4)
    end=$(date +%s%N)
    after=$(cpu_ticks "$game_pid")
    awk -v t=$((after - before)) -v hz="$ticks" -v ns=$((end - start)) \
      'BEGIN { printf "%.1f\n", 100 * t / hz / (ns / 1e9) }' >> "$work/cpu-$tool-$label"
  done
  awk '/VmHWM/ { printf "%.1f\n", $2 / 1024 }' "/proc/$game_pid/status" >> "$work/peak-$label"
  kill "$game_pid"
  wait "$game_pid" 2> /dev/null || true
  game_pid=""
}

# The script of the unpaced runs: a founded city, a shot, `passes` samples, a shot.
. "$(dirname "$0")/city_script.sh"
city_script "$work/passes.txt" "$passes" "" "$work/before.png" "$work/after.png"

# Seconds between the two shots' files (the second shot's own writing included, a few ms).
shot_seconds() {
  awk -v a="$(stat -c %.9Y "$work/before.png")" -v b="$(stat -c %.9Y "$work/after.png")" \
    'BEGIN { print b - a }'
}

# passes_run BUILD LABEL: passes a second headless and in the window, within one process each.
passes_run() {
  build=$1 label=$2
  for mode in headless window; do
    if [ "$mode" = headless ]; then set -- --headless; else set -- --pace 0 --scale 2; fi
    dir="$work/passes-dir"
    rm -rf "$dir" "$work/before.png" "$work/after.png" && mkdir -p "$dir" && cp "$build"/game/* "$dir"/
    "$build/quelvarion" "$@" --script "$work/passes.txt" --dir "$dir" > /dev/null 2>&1
    awk -v n="$passes" -v s="$(shot_seconds)" 'BEGIN { printf "%.0f\n", n / s }' \
      >> "$work/rate-$mode-$label"
  done
}

one_turn() {
  pointer_run "$1" "$2"
  passes_run "$1" "$2"
}
in_turns one_turn

printf '%-58s' "median of $runs runs"
n=0
for build in $builds; do n=$((n + 1)); printf ' %18s' "$(basename "$build")"; done
echo
row() {
  printf '%-58s' "$1"
  n=0
  for build in $builds; do n=$((n + 1)); printf ' %18s' "$($2 "$n")"; done
  echo
}
cpu_none() { echo "$(median "$work/cpu-none-$1") %"; }
cpu_road() { echo "$(median "$work/cpu-road-$1") %"; }
peak() { echo "$(median "$work/peak-$1") MB"; }
rate_headless() { awk -v r="$(median "$work/rate-headless-$1")" 'BEGIN { printf "%.2f M/s", r / 1e6 }'; }
rate_window() { awk -v r="$(median "$work/rate-window-$1")" 'BEGIN { printf "%.2f M/s", r / 1e6 }'; }
# The ratio in each run, then its median: both rates of a run were measured one after the other.
ratio() {
  paste "$work/rate-window-$1" "$work/rate-headless-$1" | awk '{ print $1 / $2 }' > "$work/ratio-$1"
  awk -v r="$(median "$work/ratio-$1")" 'BEGIN { printf "%.3f", r }'
}
row "CPU, pointer moving over the map, scale 2, no tool" cpu_none
row "CPU, pointer moving over the map, scale 2, road tool" cpu_road
row "peak memory in a window" peak
row "unpaced passes/s, headless" rate_headless
row "unpaced passes/s, window (--pace 0)" rate_window
row "window / headless, same run" ratio
