#!/usr/bin/env bash
# Every scenario script replayed by the browser edition's game under node and by the native
# game, each in a fresh game directory: the state dumps and the slot files each leaves must be
# the same bytes. The browser edition writes no PNG files, so `shot` lines are left out of both
# runs (they take no sample, so the game runs the same); the page's pictures are checked in the
# browser tests.
#
#   node_replays.sh <quelvarion-node.js> <native quelvarion> <game data dir> <scripts dir>
set -euo pipefail

wasm_game=$1
native_game=$2
data=$3
scripts=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../../tests/support/replay_pair.sh"
count=0

for script in "$scripts"/*.txt; do
  name=$(basename "$script" .txt)
  stripped=$work/$name.txt
  grep -v -E '^[[:space:]]*shot[[:space:]]' "$script" >"$stripped"
  replay_run "$name-native" "$stripped" "$native_game"
  replay_run "$name-wasm" "$stripped" node --no-experimental-fetch "$wasm_game"
  count=$((count + 1))
  # Every file either run leaves (dumps, slot files, the tile file) must be the same bytes.
  if replay_compare "$name" wasm; then
    echo "ok   $name: $(echo "$replay_dumps" | wc -w) dump(s) and the slot files the same bytes"
  fi
done

[ "$count" -gt 0 ] || { echo "FAIL: no scripts in $scripts"; exit 1; }
exit $failed
