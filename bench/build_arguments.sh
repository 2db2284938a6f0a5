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
