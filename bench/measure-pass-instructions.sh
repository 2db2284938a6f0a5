#!/bin/sh
# Instructions a main-cycle pass takes, counted by callgrind (exact and repeatable however busy
# the machine is): headless passes through the script host against the bare simulation work of
# a pass, side by side in one run of headless_pass_bench, for a founded, a grown and a densely built city;
# then, as a check, the whole program run headless on a script, by the difference of two runs.
#   bench/measure-pass-instructions.sh [BUILD_DIR] [PASSES]     (default build/release, 100000)
set -eu

build=$(cd "${1:-build/release}" && pwd)
passes=${2:-100000}
bench="$build/bench/headless_pass_bench"
game="$build/quelvarion"
[ -x "$bench" ] || { echo "no $bench: build the release preset first" >&2; exit 1; }
[ -x "$game" ] || { echo "no $game: build the release preset first" >&2; exit 1; }
command -v valgrind > /dev/null || { echo "needs valgrind" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each part the benchmark marks is written to a file of its own, named by its mark.
valgrind --tool=callgrind --callgrind-out-file="$work/parts" "$bench" --instructions "$passes" \
  > /dev/null 2> "$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
for part in "$work"/parts.*; do
  sed -n -e 's/^desc: Trigger: Client Request: //p' -e 's/^summary: //p' "$part" | paste -sd '\t'
done | awk -F '\t' -v passes="$passes" '
  { split($1, name, ": "); count[name[1], name[2]] = $2 / passes; if (!(name[1] in seen)) { seen[name[1]] = 1; order[++n] = name[1] } }
  END {
    for (i = 1; i <= n; ++i) {
      c = order[i]; h = count[c, "headless passes"]; b = count[c, "bare work"]
      printf "%-11s headless pass %6.1f instructions, bare work %6.1f: ratio %.2f\n", c ":", h, b, b / h
    }
  }'

# The program itself: a city founded from the title menu, then the pointer at rest over the map
# view for N and for 2N passes. The difference is what N passes cost.
. "$(dirname "$0")/city_script.sh"
run() {
  city_script "$work/city.txt" "$1"
  valgrind --tool=callgrind --callgrind-out-file="$work/program" "$game" --headless \
    --script "$work/city.txt" --dir "$build/game" > /dev/null 2> "$work/stderr" ||
    { cat "$work/stderr" >&2; exit 1; }
  sed -n 's/^summary: //p' "$work/program"
}
short=$(run "$passes")
long=$(run $((2 * passes)))
awk -v a="$short" -v b="$long" -v passes="$passes" \
  'BEGIN { printf "the program, headless: %.1f instructions a pass\n", (b - a) / passes }'
