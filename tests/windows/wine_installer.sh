#!/usr/bin/env bash
# The installer under Wine: installed silently, the Start menu entry and the uninstaller made,
# the installed exe replays a script into the player's own %APPDATA%\QUELVARION, and the
# uninstaller removes the program, its entry and its registry key and keeps the saves.
#
#   wine_installer.sh <wine prefix> <setup.exe> <native quelvarion> <script>
set -euo pipefail
here=$(dirname "$0")
source "$here/wine_env.sh" "$1"
setup=$2
native_game=$3
script=$4

fail() { echo "FAIL: $*"; exit 1; }
c_drive=$WINEPREFIX/drive_c
target='C:\QVTEST'
installed=$c_drive/QVTEST
user_dir() { echo "$c_drive/users/$(id -un)/AppData/Roaming/QUELVARION"; }
start_menu=$c_drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/QUELVARION
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A run before this one may have left its install or its saves.
rm -rf "$installed" "$(user_dir)" "$start_menu"

"$WINE" "$setup" /S "/D=$target" >"$work/setup.log" 2>&1 || fail "the installer failed: $(cat "$work/setup.log")"
"$WINESERVER" -w
for file in quelvarion.exe QVCHR.DAT QVSTA1.SAV QVSTA2.SAV QVSTA3.SAV README.txt PLAYING.txt \
            uninstall.exe; do
  [ -f "$installed/$file" ] || fail "$file was not installed"
done
[ -f "$start_menu/QUELVARION.lnk" ] || fail "no Start menu entry"
size=$("$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QUELVARION' \
  /v EstimatedSize 2>/dev/null | tr -d '\r' | awk '/EstimatedSize/ {print $3}')
kib=$(( $(du -sk --apparent-size "$installed" | cut -f1) ))
[ -n "$size" ] && [ $((size)) -ge $((kib * 9 / 10)) ] && [ $((size)) -le $((kib * 11 / 10 + 8)) ] ||
  fail "the size told to Windows ($size KiB) is not the installed files' ($kib KiB)"
echo "ok   installed silently into $target with its Start menu entry ($((size)) KiB told to Windows)"

# The installed game, with no --dir: its data is found beside it and copied to the player's own.
mkdir -p "$work/run" "$work/native"
cp "$script" "$work/run/script.txt"
(cd "$work/run" && "$WINE" "$installed/quelvarion.exe" --headless --script script.txt) \
  >"$work/run.log" 2>&1 || fail "the installed game failed: $(cat "$work/run.log")"
"$WINESERVER" -w
saves=$(user_dir)
[ -f "$saves/QVCHR.DAT" ] || fail "the game directory $saves was not prepared"
# The same script natively, from the same data, must leave the same files.
cp "$installed"/QVCHR.DAT "$installed"/QVSTA?.SAV "$work/native"/
(cd "$work/native" && "$native_game" --headless --script "$script" --dir .) >/dev/null 2>&1 ||
  fail "the native game failed on the script"
for file in "$work/native"/*; do
  name=$(basename "$file")
  found=$saves/$name
  [ -f "$found" ] || found=$work/run/$name  # dumps and shots go where the script says
  cmp -s "$file" "$found" || fail "$name differs from the native game's"
done
echo "ok   the installed game replayed a script into %APPDATA%\\QUELVARION, the same bytes as native"

"$WINE" "$installed/uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed"
# The uninstaller runs from a copy of itself: wait until it is done.
"$WINESERVER" -w
[ ! -e "$installed" ] || fail "the uninstaller left $(ls "$installed")"
[ ! -e "$start_menu" ] || fail "the uninstaller left the Start menu entry"
"$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QUELVARION' \
  >/dev/null 2>&1 && fail "the uninstaller left its registry key"
for file in "$work/native"/QVSTA1.SAV QVCHR.DAT; do
  [ -f "$saves/$(basename "$file")" ] || fail "the uninstaller removed the player's $(basename "$file")"
done
echo "ok   the uninstaller removed the program and its entry and kept the saves in $saves"
