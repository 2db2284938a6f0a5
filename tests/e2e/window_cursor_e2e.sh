#!/usr/bin/env bash
# The window's hardware cursor on a private X server, as the server shows it: made again for
# each change of the picture's scale, the height's alone included (--aspect).
#   window_cursor_e2e.sh <pointer_cursor_check>
source "$(dirname "$0")/e2e_lib.sh"
check=$(realpath -- "$1")
e2e_require_tools
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/qv-e2e.XXXXXX")
trap e2e_cleanup EXIT
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
e2e_start_display
"$check" || e2e_fail "the cursor is not the picture's scale"
e2e_pass
