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
failed=0
count=0

# run <label> <script> <command...>: replays in $work/<label>, the game directory and the
# current directory both.
run() {
  local label=$1 script=$2
  shift 2
  local dir=$work/$label
  mkdir -p "$dir"
  cp "$data"/QVCHR.DAT "$data"/QVSTA?.SAV "$dir"/
  local status=0
  (cd "$dir" && "$@" --headless --script "$script" --dir . >"$dir.out" 2>&1) || status=$?
  echo "$status" >"$dir.status"
}

for script in "$scripts"/*.txt; do
  name=$(basename "$script" .txt)
  stripped=$work/$name.txt
  grep -v -E '^[[:space:]]*shot[[:space:]]' "$script" >"$stripped"
  run "$name-native" "$stripped" "$native_game"
  run "$name-wasm" "$stripped" node --no-experimental-fetch "$wasm_game"
  count=$((count + 1))

  for side in native wasm; do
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
  # Every file either run leaves (dumps, slot files, the tile file) must be the same bytes.
  if ! diff -r "$work/$name-native" "$work/$name-wasm" >"$work/$name.diff"; then
    echo "FAIL $name: the two runs left different files"
    cat "$work/$name.diff"
    for dump in $dumps; do
      cmp "$work/$name-native/$dump" "$work/$name-wasm/$dump" || true
    done
    failed=1
  else
    echo "ok   $name: $(echo "$dumps" | wc -w) dump(s) and the slot files the same bytes"
  fi
done

[ "$count" -gt 0 ] || { echo "FAIL: no scripts in $scripts"; exit 1; }
exit $failed
