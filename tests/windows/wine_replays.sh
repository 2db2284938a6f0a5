#!/usr/bin/env bash
# Every scenario script replayed headless by the Windows exe under Wine and by the native Linux
# game, each in a fresh game directory: the state dumps, the screenshots, the slot files, the
# history chart and the timelapse GIF each leaves must be the same bytes.
#
#   wine_replays.sh <wine prefix> <quelvarion.exe> <native quelvarion> <game data dir> <scripts dir>
set -euo pipefail
here=$(dirname "$0")
source "$here/wine_env.sh" "$1"
exe=$2
native_game=$3
data=$4
scripts=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
count=0

# run <label> <script> <command...>: replays in $work/<label>, the game directory and the
# current directory both; the time taken goes into <label>.time.
run() {
  local label=$1 script=$2
  shift 2
  local dir=$work/$label
  mkdir -p "$dir"
  cp "$data"/QVCHR.DAT "$data"/QVSTA?.SAV "$dir"/
  local status=0 start end
  start=$(date +%s%N)
  (cd "$dir" && "$@" --headless --script "$script" --dir . --chart chart.png \
    --timelapse timelapse.gif >"$dir.out" 2>&1) || status=$?
  end=$(date +%s%N)
  echo "$status" >"$dir.status"
  echo $(((end - start) / 1000000)) >"$dir.time"
}

for script in "$scripts"/*.txt; do
  name=$(basename "$script" .txt)
  cp "$script" "$work/$name.txt"
  run "$name-native" "$work/$name.txt" "$native_game"
  run "$name-windows" "$work/$name.txt" "$WINE" "$exe"
  count=$((count + 1))

  for side in native windows; do
    if [ "$(cat "$work/$name-$side.status")" != 0 ]; then
      echo "FAIL $name: the $side game ended with status $(cat "$work/$name-$side.status")"
      cat "$work/$name-$side.out"
      failed=1
    fi
  done
  dumps=$(cd "$work/$name-native" && ls -- *.json 2>/dev/null || true)
  if [ -z "$dumps" ]; then
    echo "FAIL $name: the native run wrote no state dump"
    failed=1
  fi
  if ! diff -r "$work/$name-native" "$work/$name-windows" >"$work/$name.diff"; then
    echo "FAIL $name: the two runs left different files"
    cat "$work/$name.diff"
    failed=1
  else
    files=$(ls "$work/$name-native" | wc -l)
    echo "ok   $name: $files files the same bytes ($(echo "$dumps" | wc -w) dumps," \
      "$(cd "$work/$name-native" && ls -- *.png 2>/dev/null | wc -l) shots);" \
      "native $(cat "$work/$name-native.time") ms, Wine $(cat "$work/$name-windows.time") ms"
  fi
done

[ "$count" -gt 0 ] || { echo "FAIL: no scripts in $scripts"; exit 1; }
exit $failed
