#!/usr/bin/env bash
# The Debian package as a player receives it: unpacked into a scratch directory, it must hold the
# program, its data, the desktop entry, the icon theme's pictures, the metainfo, the man page and
# its documents; its dependencies must have been read off the libraries; and the unpacked
# program, started headless with no --dir, must find its data from the unpacked tree, prepare
# the per-user game directory without ever replacing a save, and play a script exactly as the
# program of the build tree does.
#
# usage: package_test.sh BUILD_DIR APP_ID BINDIR GAME_DATADIR SCRIPT [DEB]
#   BINDIR and GAME_DATADIR as configured, under the prefix; without DEB the package is made
#   from BUILD_DIR with CPack first.
set -euo pipefail

build=$(realpath -- "$1")
app_id=$2
bindir=usr/$3
datadir=usr/$4
script=$(realpath -- "$5")
deb=${6:-}

fail() {
  echo "package test: FAILED: $*" >&2
  exit 1
}

for tool in dpkg-deb cmp gzip od; do
  command -v "$tool" >/dev/null 2>&1 || fail "missing tool $tool"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/qv-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ -z "$deb" ]; then
  command -v dpkg-shlibdeps >/dev/null 2>&1 || fail "missing dpkg-shlibdeps (package dpkg-dev)"
  "${CPACK:-cpack}" --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(tail -20 "$work/cpack.log")"
  deb=$(ls "$work"/cpack/*.deb)
fi
[ -f "$deb" ] || fail "no package at $deb"
echo "package test: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# --- the control fields ---
[ "$(dpkg-deb -f "$deb" Package)" = quelvarion ] || fail "the package is not named quelvarion"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16 libc6; do
  case "$depends" in
    *"$library "* | *"$library," | *"$library") ;;
    *) fail "Depends does not name $library (read off the linked libraries): $depends" ;;
  esac
done

# --- the files ---
root="$work/root"
dpkg-deb -x "$deb" "$root"
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"

# Exactly these files, none left over from an earlier build.
expected=("$bindir/quelvarion" usr/share/applications/$app_id.desktop
          usr/share/metainfo/$app_id.metainfo.xml usr/share/man/man6/quelvarion.6.gz
          usr/share/doc/quelvarion/copyright usr/share/doc/quelvarion/changelog.gz)
for file in QVCHR.DAT QVSTA1.SAV QVSTA2.SAV QVSTA3.SAV; do expected+=("$datadir/$file"); done
for size in 16 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
held=$(cd "$root" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$held" = "$wanted" ] || fail "the package holds other files than expected:
$(diff <(echo "$wanted") <(echo "$held") || true)"

program="$root/$bindir/quelvarion"
[ -x "$program" ] || fail "no program at /$bindir/quelvarion"
cmp -s "$root/$datadir/QVCHR.DAT" "$build/game/QVCHR.DAT" || fail "/$datadir/QVCHR.DAT is not the built tile file"
for n in 1 2 3; do
  cmp -s "$root/$datadir/QVSTA$n.SAV" "$build/game/QVSTA$n.SAV" ||
    fail "/$datadir/QVSTA$n.SAV is not the empty slot record"
done

share="$root/usr/share"
desktop="$share/applications/$app_id.desktop"
metainfo="$share/metainfo/$app_id.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry $app_id.desktop"
[ -f "$metainfo" ] || fail "no metainfo $app_id.metainfo.xml"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
grep -qx "StartupWMClass=$app_id" "$desktop" || fail "the desktop entry does not name the window class"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch the desktop entry"

# Each icon a PNG of its own size: the width and height words of its header.
for size in 16 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is $w x $h"
done

man="$share/man/man6/quelvarion.6.gz"
[ -f "$man" ] || fail "no man page in section 6"
gzip -dc "$man" | grep -q '^\.TH QUELVARION "6"' || fail "the man page is not a section 6 page"
gzip -dc "$man" | grep -q 'settings\.ini' || fail "the man page does not name the settings file"
[ -f "$share/doc/quelvarion/copyright" ] || fail "no copyright file"
gzip -t "$share/doc/quelvarion/changelog.gz" || fail "no changelog"

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
fi

# --- the unpacked program, headless, no --dir ---
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$work/run" "$work/reference"
game="$XDG_DATA_HOME/quelvarion"

(cd "$work/run" && "$program" --headless --script "$script") >"$work/run.out" 2>"$work/run.err" ||
  fail "the unpacked program ended with status $?: $(cat "$work/run.err")"
[ ! -s "$work/run.err" ] || fail "the unpacked program printed: $(cat "$work/run.err")"
cmp -s "$game/QVCHR.DAT" "$root/$datadir/QVCHR.DAT" || fail "the game directory did not get the tile file"
for n in 1 2 3; do
  cmp -s "$game/QVSTA$n.SAV" "$root/$datadir/QVSTA$n.SAV" || fail "the game directory did not get slot record $n"
done
[ ! -e "$XDG_CONFIG_HOME" ] || fail "a headless run wrote settings"

# The same script from the build tree's program in a copy of the build's game directory.
cp "$build"/game/* "$work/reference/"
(cd "$work/reference" && "$build/quelvarion" --headless --script "$script" --dir .) >/dev/null 2>&1 ||
  fail "the build tree's program failed on $script"
produced=0
for file in "$work/reference"/*; do
  base=$(basename "$file")
  case "$base" in QV*) continue ;; esac
  cmp -s "$file" "$work/run/$base" || fail "$base differs from the build tree's"
  produced=$((produced + 1))
done
[ "$produced" -gt 0 ] || fail "$script wrote nothing to compare"

# A second start keeps what is there and puts back only what went missing.
printf 'a saved town\n' > "$game/QVSTA2.SAV"
rm "$game/QVSTA3.SAV"
(cd "$work/run" && "$program" --headless --script "$script") >/dev/null 2>&1 || fail "the second start failed"
[ "$(cat "$game/QVSTA2.SAV")" = "a saved town" ] || fail "a save was replaced"
cmp -s "$game/QVSTA3.SAV" "$root/$datadir/QVSTA3.SAV" || fail "a missing slot record was not put back"

echo "package test: passed"
