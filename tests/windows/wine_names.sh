#!/usr/bin/env bash
# The Windows exe's command line under Wine: --dir and --script with Japanese names reach the
# files of those names (the wide command line read as UTF-8), what the program prints reaches
# the one who started it (a GUI program, it writes to its caller's output), and a Japanese name
# in an error line is written as it was given.
#
#   wine_names.sh <wine prefix> <quelvarion.exe> <game data dir> <script> <version>
set -euo pipefail
here=$(dirname "$0")
source "$here/wine_env.sh" "$1"
exe=$2
data=$3
script=$4
version=$5

fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ "$("$WINE" "$exe" --version 2>&1)" = "quelvarion $version" ] ||
  fail "--version printed '$("$WINE" "$exe" --version 2>&1)'"
help=$("$WINE" "$exe" --help 2>&1)
grep -q -- "--headless" <<<"$help" || fail "--help printed no options"
grep -qF 'Settings: %APPDATA%\QUELVARION\settings.ini' <<<"$help" ||
  fail "--help does not name the settings file in %APPDATA%: $help"
echo "ok   --version and --help reach the caller's output"

dir="$work/日本語の街"
mkdir -p "$dir"
cp "$data"/QVCHR.DAT "$data"/QVSTA?.SAV "$dir"/
sed 's/^dump .*/dump 記録.json/' "$script" >"$work/台本.txt"
(cd "$work" && "$WINE" "$exe" --headless --script 台本.txt --dir 日本語の街) >"$work/run.log" 2>&1 ||
  fail "the run in a Japanese directory failed: $(cat "$work/run.log")"
[ -s "$work/記録.json" ] || [ -s "$dir/記録.json" ] || fail "no dump named 記録.json: $(ls "$work" "$dir")"
echo "ok   --dir 日本語の街 and --script 台本.txt read and wrote the files of those names"

status=0
"$WINE" "$exe" --headless --script 台本.txt --dir "$work/無い所" >"$work/error.log" 2>&1 || status=$?
[ "$status" != 0 ] || fail "a missing game directory was taken"
grep -q "無い所" "$work/error.log" || fail "the error line lost the name: $(cat "$work/error.log")"
echo "ok   a missing game directory is refused naming it: $(head -1 "$work/error.log")"
