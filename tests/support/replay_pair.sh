# Shared by the replay comparisons of the other editions (the browser's under node, Windows' under
# Wine) with the native game: each replay in a fresh game directory, and every file the two
# leave compared to the byte. Sourced; the caller sets `data` (the tile file and empty records)
# and `work` (a scratch directory), and may set `replay_options` (more options for every run).

replay_options=()
failed=0

# replay_run <label> <script> <command...>: replays in $work/<label>, the game directory and the
# current directory both; its status goes into <label>.status, the time taken into <label>.time.
replay_run() {
  local label=$1 script=$2
  shift 2
  local dir=$work/$label
  mkdir -p "$dir"
  cp "$data"/QVCHR.DAT "$data"/QVSTA?.SAV "$dir"/
  local status=0 start end
  start=$(date +%s%N)
  (cd "$dir" && "$@" --headless --script "$script" --dir . "${replay_options[@]}" >"$dir.out" 2>&1) ||
    status=$?
  end=$(date +%s%N)
  echo "$status" >"$dir.status"
  echo $(((end - start) / 1000000)) >"$dir.time"
}

# replay_compare <name> <other side>: both runs of <name> (native and the other) ended with 0, the
# native one wrote a dump, and the two left the same files. Prints one line; sets failed=1 when
# they differ. `replay_dumps` holds the native run's dumps afterwards.
replay_compare() {
  local name=$1 other=$2
  for side in native "$other"; do
    if [ "$(cat "$work/$name-$side.status")" != 0 ]; then
      echo "FAIL $name: the $side game ended with status $(cat "$work/$name-$side.status")"
      cat "$work/$name-$side.out"
      failed=1
    fi
  done
  replay_dumps=$(cd "$work/$name-native" && ls -- *.json 2>/dev/null || true)
  if [ -z "$replay_dumps" ]; then
    echo "FAIL $name: the native run wrote no state dump"
    failed=1
  fi
  if ! diff -r "$work/$name-native" "$work/$name-$other" >"$work/$name.diff"; then
    echo "FAIL $name: the two runs left different files"
    cat "$work/$name.diff"
    for dump in $replay_dumps; do
      cmp "$work/$name-native/$dump" "$work/$name-$other/$dump" || true
    done
    failed=1
    return 1
  fi
}
