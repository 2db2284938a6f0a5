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
source "$here/../support/replay_pair.sh"
replay_options=(--chart chart.png --timelapse timelapse.gif)
count=0

for script in "$scripts"/*.txt; do
  name=$(basename "$script" .txt)
  cp "$script" "$work/$name.txt"
  replay_run "$name-native" "$work/$name.txt" "$native_game"
  replay_run "$name-windows" "$work/$name.txt" "$WINE" "$exe"
  count=$((count + 1))
  if replay_compare "$name" windows; then
    files=$(ls "$work/$name-native" | wc -l)
    echo "ok   $name: $files files the same bytes ($(echo "$replay_dumps" | wc -w) dumps," \
      "$(cd "$work/$name-native" && ls -- *.png 2>/dev/null | wc -l) shots);" \
      "native $(cat "$work/$name-native.time") ms, Wine $(cat "$work/$name-windows.time") ms"
  fi
done

[ "$count" -gt 0 ] || { echo "FAIL: no scripts in $scripts"; exit 1; }
exit $failed
