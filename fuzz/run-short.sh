#!/bin/sh
# Builds the fuzz targets if needed, replays the kept reproducers, then fuzzes each target for a
# short time from its seeds. Exits non-zero when any target finds a fault.
#   fuzz/run-short.sh [target...]      (default: all five)
# Settings from the environment:
#   QV_FUZZ_BUILD    build directory (default build/fuzz)
#   QV_FUZZ_SECONDS  time per target (default 20)
#   QV_FUZZ_RUNS     executions per target at most, shared by the workers (default 2000000)
#   QV_FUZZ_WORKERS  parallel fuzzing processes per target (default 1)
#   QV_FUZZ_JOBS     build parallelism (default 2)
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_FUZZ_BUILD:-$root/build/fuzz}
seconds=${QV_FUZZ_SECONDS:-20}
runs=${QV_FUZZ_RUNS:-2000000}
workers=${QV_FUZZ_WORKERS:-1}
jobs=${QV_FUZZ_JOBS:-2}
targets=${*:-"save_record block_file slot_files script tile_text"}

# The longest input each target needs: a whole slot is four files, a block file at most 64 KiB.
max_len() {
  case $1 in
    slot_files) echo 120000 ;;
    block_file) echo 66000 ;;
    tile_text) echo 16384 ;;
    *) echo 8192 ;;
  esac
}

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DQV_BUILD_FUZZ=ON -DQV_BUILD_TESTS=OFF \
    -DQV_BUILD_SDL=OFF -DQV_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 2
fi
built=""
for target in $targets; do built="$built ${target}_fuzz"; done
# shellcheck disable=SC2086
cmake --build "$build" --target $built -j"$jobs" >"$build/fuzz-build.log" 2>&1 || {
  tail -n 40 "$build/fuzz-build.log"
  exit 2
}

failed=""
for target in $targets; do
  binary=$build/fuzz/${target}_fuzz
  work=$build/fuzz-work/$target
  mkdir -p "$work/corpus" "$work/artifacts"

  # Every input that once found a fault must stay harmless.
  regressions=$root/fuzz/regressions/$target
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    if ! "$binary" "$regressions"/* >"$work/regressions.log" 2>&1; then
      echo "$target: a kept reproducer fails again (see $work/regressions.log)"
      failed="$failed $target"
      continue
    fi
  fi

  rm -f "$work"/fuzz-*.log
  # Findings of an earlier run are kept aside, so that only this run's are counted.
  rm -rf "$work/artifacts-earlier"
  mv "$work/artifacts" "$work/artifacts-earlier" && mkdir -p "$work/artifacts"
  set -- -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$target")" \
    -dict="$root/fuzz/dict/$target.dict" -artifact_prefix="$work/artifacts/" -print_final_stats=1
  if [ "$workers" -gt 1 ]; then
    set -- "$@" -jobs="$workers" -workers="$workers" -runs=$((runs / workers))
  else
    set -- "$@" -runs="$runs"
  fi
  (cd "$work" && "$binary" "$@" "$work/corpus" "$root/fuzz/corpus/$target" >"$work/fuzz.log" 2>&1)
  status=$?
  # With workers, each job has its own log, and the main log repeats them all.
  set -- "$work"/fuzz-*.log
  [ -e "$1" ] || set -- "$work/fuzz.log"
  executed=$(cat "$@" | sed -n 's/^stat::number_of_executed_units: *//p' |
    awk '{ n += $1 } END { print n + 0 }')
  found=$(ls "$work/artifacts" | grep -c -E '^(crash|leak|timeout|oom)-' || true)
  # Parallel workers each keep what is new to them: the corpus is cut back to what adds coverage.
  if [ "$workers" -gt 1 ] && [ "$found" -eq 0 ]; then
    rm -rf "$work/corpus-merged" && mkdir -p "$work/corpus-merged"
    if (cd "$work" && "$binary" -merge=1 -max_len="$(max_len "$target")" "$work/corpus-merged" \
      "$work/corpus" >"$work/merge.log" 2>&1); then
      rm -rf "$work/corpus" && mv "$work/corpus-merged" "$work/corpus"
    fi
  fi
  echo "$target: $executed executions, $found finding(s), exit $status"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed="$failed $target"
    ls "$work/artifacts"
    grep -h -E 'ERROR|check failed|SUMMARY' "$work/fuzz.log" "$work"/fuzz-*.log 2>/dev/null | head -n 20
  fi
done

if [ -n "$failed" ]; then
  echo "fuzzing found faults in:$failed"
  exit 1
fi
echo "fuzzing found nothing"
