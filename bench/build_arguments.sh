# Shared by the measuring scripts that compare builds: the arguments are build directories (each
# holding quelvarion and game/ with QVCHR.DAT and the empty records) and at most one number of
# runs. Sets `builds` (absolute paths; build/release when none is given) and `runs`.
#   read_builds DEFAULT_RUNS "$@"
read_builds() {
  runs=$1
  shift
  builds=""
  for arg in "$@"; do
    case "$arg" in
      *[!0-9]*) builds="$builds $(cd "$arg" && pwd)" ;;
      *) runs=$arg ;;
    esac
  done
  [ -n "$builds" ] || builds=$(cd build/release && pwd)
  for build in $builds; do
    [ -x "$build/quelvarion" ] || { echo "no $build/quelvarion: build the release preset first" >&2; exit 1; }
    [ -f "$build/game/QVCHR.DAT" ] || { echo "no $build/game/QVCHR.DAT: build the assets" >&2; exit 1; }
  done
}

# Calls `COMMAND BUILD N [ARG...]` for every build in turn (N: its place among them), RUNS rounds
# of that, so that the shared machine's load falls on every build alike.
#   in_turns COMMAND [ARG...]
in_turns() {
  turns_command=$1
  shift
  turns_round=0
  while [ "$turns_round" -lt "$runs" ]; do
    turns_n=0
    for turns_build in $builds; do
      turns_n=$((turns_n + 1))
      "$turns_command" "$turns_build" "$turns_n" "$@"
    done
    turns_round=$((turns_round + 1))
  done
}
