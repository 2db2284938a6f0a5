#!/bin/sh
# The long search: each target in turn with four workers, ten million executions or 25 minutes,
# whichever comes first. Same output and exit status as run-short.sh.
#   fuzz/run-long.sh [target...]
here=$(dirname "$0")
status=0
for target in ${*:-save_record block_file slot_files script tile_text}; do
  QV_FUZZ_SECONDS=${QV_FUZZ_SECONDS:-1500} QV_FUZZ_RUNS=${QV_FUZZ_RUNS:-10000000} \
    QV_FUZZ_WORKERS=${QV_FUZZ_WORKERS:-4} "$here/run-short.sh" "$target" || status=1
done
exit $status
