#!/usr/bin/env bash
# The installed game as a player receives it: the Debian package unpacked into a scratch
# directory (or, without one, this build installed there with DESTDIR) must hold the program,
# its data, the desktop entry, the icon theme's pictures, the metainfo, the man page and the
# guides, each telling the same version; a package's dependencies must have been read off the
# libraries and it must carry no path of the build; and the program, started headless with no
# --dir, must find its data from the unpacked tree, prepare the per-user game directory without
# ever replacing a save, and play a script exactly as the program of the build tree does.
#
# usage: package_test.sh BUILD_DIR APP_ID PREFIX BINDIR GAME_DATADIR VERSION SCRIPT [DEB]
#   PREFIX as configured (/usr), BINDIR and GAME_DATADIR under it; without DEB, BUILD_DIR is
#   installed with `cmake --install` (CMAKE in the environment names cmake; QV_LICENSE_INSTALLED
#   no when the build installs no LICENSE, as the Debian package's build does).
set -euo pipefail

build=$(realpath -- "$1")
app_id=$2
prefix=${3#/}
bindir=$prefix/$4
datadir=$prefix/$5
version=$6
script=$(realpath -- "$7")
deb=${8:-}
source_dir=$(realpath -- "$(dirname "$0")/../..")

fail() {
  echo "package test: FAILED: $*" >&2
  exit 1
}

for tool in cmp gzip od grep; do
  command -v "$tool" >/dev/null 2>&1 || fail "missing tool $tool"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/qv-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
root="$work/root"
docdir=$prefix/share/doc/quelvarion

# --- the package's control fields, or the installed tree ---
if [ -n "$deb" ]; then
  command -v dpkg-deb >/dev/null 2>&1 || fail "missing tool dpkg-deb"
  [ -f "$deb" ] || fail "no package at $deb"
  echo "package test: $(basename "$deb"), $(stat -c %s "$deb") bytes"
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = quelvarion ] || fail "the package is not named quelvarion"
  [ "$(field Version)" = "$version" ] || fail "the package's version $(field Version) is not $version"
  [ "$(field Section)" = games ] || fail "the section is not games"
  [ "$(field Maintainer)" = "The QUELVARION developers <quelvarion@example.org>" ] ||
    fail "the maintainer is $(field Maintainer)"
  depends=$(field Depends)
  for library in libsdl2-2.0-0 libpng16-16 libgif7 libc6; do
    case "$depends" in
      *"$library "* | *"$library," | *"$library") ;;
      *) fail "Depends does not name $library (read off the linked libraries): $depends" ;;
    esac
  done
  dpkg-deb -x "$deb" "$root"
  # What debhelper writes: the machine-readable copyright and the changelog.
  docs=("$docdir/copyright" "$docdir/changelog.gz")
else
  DESTDIR="$root" "${CMAKE:-cmake}" --install "$build" >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(tail -20 "$work/install.log")"
  docs=()
  [ "${QV_LICENSE_INSTALLED:-yes}" = no ] || docs+=("$docdir/LICENSE")
fi
# The guides, compressed where a package compresses its larger documents.
guide() {
  if [ -e "$root/$docdir/$1.gz" ]; then echo "$docdir/$1.gz"; else echo "$docdir/$1"; fi
}
docs+=("$(guide README.md)" "$(guide PLAYING.md)")

# --- the files ---
top=${prefix%%/*}
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name "$top")
[ -z "$outside" ] || fail "files outside /$top: $outside"

# Exactly these files, none left over from an earlier build.
expected=("$bindir/quelvarion" "$prefix/share/applications/$app_id.desktop"
          "$prefix/share/metainfo/$app_id.metainfo.xml" "$prefix/share/man/man6/quelvarion.6.gz"
          "${docs[@]}")
for file in QVCHR.DAT QVSTA1.SAV QVSTA2.SAV QVSTA3.SAV; do expected+=("$datadir/$file"); done
for size in 16 32 48 64 128 256; do
  expected+=("$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
held=$(cd "$root" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$held" = "$wanted" ] || fail "the tree holds other files than expected:
$(diff <(echo "$wanted") <(echo "$held") || true)"

program="$root/$bindir/quelvarion"
[ -x "$program" ] || fail "no program at /$bindir/quelvarion"
cmp -s "$root/$datadir/QVCHR.DAT" "$build/game/QVCHR.DAT" || fail "/$datadir/QVCHR.DAT is not the built tile file"
for n in 1 2 3; do
  cmp -s "$root/$datadir/QVSTA$n.SAV" "$build/game/QVSTA$n.SAV" ||
    fail "/$datadir/QVSTA$n.SAV is not the empty slot record"
done
for guide in README.md PLAYING.md; do
  original=$source_dir/$guide
  [ "$guide" = PLAYING.md ] && original=$source_dir/docs/$guide
  installed=$root/$(guide "$guide")
  case "$installed" in *.gz) gzip -dc "$installed" >"$work/guide" ;; *) cp "$installed" "$work/guide" ;; esac
  cmp -s "$work/guide" "$original" || fail "/$(guide "$guide") is not the source's $guide"
done

[ "$("$program" --version)" = "quelvarion $version" ] ||
  fail "--version says '$("$program" --version)', not quelvarion $version"
"$program" --help | grep -q -- '--verbose' || fail "--help does not list --verbose"

share="$root/$prefix/share"
desktop="$share/applications/$app_id.desktop"
metainfo="$share/metainfo/$app_id.metainfo.xml"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
grep -qx "StartupWMClass=$app_id" "$desktop" || fail "the desktop entry does not name the window class"
# The menu starts the program by its path: /usr/games is not on every PATH.
grep -qx "Exec=/$bindir/quelvarion" "$desktop" || fail "the desktop entry does not start /$bindir/quelvarion:
$(grep '^Exec=' "$desktop")"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch the desktop entry"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the metainfo names no MIT licence"
grep -q '<content_rating type="oars-1.1">' "$metainfo" || fail "the metainfo has no content rating"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1)
[ "$newest" = "<release version=\"$version\"" ] || fail "the metainfo's newest release is $newest, not $version"
grep -A3 "<release version=\"$version\"" "$metainfo" | grep -q "<li>" ||
  fail "the metainfo does not say what $version brings"

# Each icon a PNG of its own size: the width and height words of its header.
for size in 16 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is $w x $h"
done

man="$share/man/man6/quelvarion.6.gz"
gzip -dc "$man" >"$work/man"
grep -q "^\.TH QUELVARION \"6\" \"[A-Za-z]* [0-9]*\" \"quelvarion $version\"" "$work/man" ||
  fail "the man page is not the section 6 page of quelvarion $version"
for wanted in 'settings\.ini' '^\.SH "SEE ALSO"' 'PLAYING\.md' "/$docdir/" 'Keys in the window' '^F12$' \
              'verbose'; do
  grep -q -- "$wanted" "$work/man" || fail "the man page lacks $wanted"
done

if [ -n "$deb" ]; then
  gzip -t "$root/$docdir/changelog.gz" || fail "the changelog is not compressed whole"
  gzip -dc "$root/$docdir/changelog.gz" | head -1 | grep -q "^quelvarion ($version) " ||
    fail "the changelog does not begin with $version"
  head -1 "$root/$docdir/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"
  # Nothing of the place it was built in (the source tree holding the build directory): no
  # such path in any file, the man page read uncompressed.
  built_in=$(dirname "$build")
  carried=$(grep -rlaF "$built_in" "$root" "$work/man" || true)
  [ -z "$carried" ] || fail "files name the path $built_in it was built in: $carried"
fi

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
