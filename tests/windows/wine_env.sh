# Sourced by the Windows tests: Wine quiet, on the build tree's own prefix, made once.
#   wine_env.sh <prefix>   (then: wine_run PROGRAM ARGS...)
set -euo pipefail
export WINEPREFIX=$1
export WINEDEBUG=-all
# No prompts for Mono or Gecko; no sound card needed.
export WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_AUDIODRIVER=dummy
WINE=${QV_WINE:-/usr/lib/wine/wine64}
WINESERVER=${QV_WINESERVER:-/usr/lib/wine/wineserver64}
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)

wine_run() { "$WINE" "$@"; }

# The prefix is made by the first test (the others wait for it), then kept.
wine_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.made" ]; then
      rm -rf "$WINEPREFIX"
      "$WINE" wineboot --init >/dev/null 2>&1
      "$WINESERVER" -w
      touch "$WINEPREFIX/.made"
    fi
  ) 9>"$WINEPREFIX.lock"
}
wine_prefix
