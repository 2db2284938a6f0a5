# Shared by the window tests: a private X display, the game in a real window driven by xdotool
# as a player drives it, the same moves written as a replay script, and window captures checked
# at known pixels and against the replay's pictures.
#
# A scenario is a shell function made of the moves below. It runs twice: with MODE=script each
# move appends its lines to a replay script (`checkpoint` becomes `shot`), which the headless
# game runs to make the reference pictures; with MODE=live each move is done with xdotool in the
# window and each `checkpoint` polls window captures until one equals the reference, scaled 2x.
# Positions are the game's own 640 x 400 pixels; the window shows them at scale 2.

# The constants below are for the scenarios; positions are "x y" words, split on purpose.
# shellcheck disable=SC2034,SC2086

set -euo pipefail

# The window plays in the game's own language whatever the machine's locale: an English one
# would start it in English, unlike the headless replays that make the reference pictures.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8

E2E_GAME=""        # the built game
E2E_TEMPLATE=""    # the built game directory: QVCHR.DAT and the empty slot records
E2E_WORK=""        # this run's temporary directory
E2E_FAILED=1       # cleared by e2e_pass; a failed run keeps its directory
MODE=script
SCRIPT=""          # MODE=script: the replay script being written
REF=""             # the reference pictures of the scenario
WIN=""             # MODE=live: the game's window
MOVES=""           # MODE=live: the game's recording, which shows each sample it has taken
GAMES=0            # games started, to name their recordings
E2E_WRAP=()        # a command the game runs under (e2e_full_disk), or nothing
GAME_PID=""
XVFB_PID=""
WATCHDOG_PID=""
LAST=""            # the latest window capture, raw RGB 1280 x 800
PIC_X=0            # where the picture stands in the window (not 0 in fullscreen)
PIC_Y=0
LAST_CHECKPOINT="" # the reference an entry starts from

readonly SCALE=2
readonly WIN_W=1280
readonly WIN_H=800
# Long enough for a slow (sanitizer) build on a busy machine; a checkpoint usually matches at once.
readonly CHECKPOINT_SECONDS=20
readonly START_SECONDS=30
# The game takes 60 samples a second: a pause of three samples between a player's moves.
readonly SETTLE=0.05

# The 16 colours of the game's palette as the window shows them.
readonly PALETTE=(000000 0000ff 00ff00 00ffff ff0000 ff00ff ffff00 ffffff
                  777777 0000aa 00aa00 00aaaa aa0000 aa00aa aaaa00 aaaaaa)

e2e_log() { echo "e2e: $*" >&2; }

e2e_fail() {
  echo "e2e: FAILED: $*" >&2
  exit 1
}

# Status 77 tells CTest the test was skipped; on CI the tools are installed, so missing is a fault.
e2e_require_tools() {
  local missing=()
  for tool in Xvfb xdotool xmodmap import convert compare cmp od iconv mktemp; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "${CI:-}" = "true" ]; then e2e_fail "missing tools: ${missing[*]}"; fi
  echo "e2e: skipped, missing tools: ${missing[*]} (./dev test installs them)" >&2
  exit 77
}

e2e_cleanup() {
  local status=$?
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "$WATCHDOG_PID" ]; then kill "$WATCHDOG_PID" 2>/dev/null || true; fi
  if [ -n "$E2E_WORK" ]; then
    if [ "$E2E_FAILED" = 0 ] && [ "$status" = 0 ] && [ -z "${QV_E2E_KEEP:-}" ]; then
      rm -rf "$E2E_WORK"
    else
      echo "e2e: the run's files are kept in $E2E_WORK" >&2
    fi
  fi
}

# e2e_init GAME TEMPLATE: checks the tools and the build, makes the work directory (kept after a
# failure, or always with QV_E2E_KEEP=1).
e2e_init() {
  E2E_GAME=$(realpath -- "$1")
  E2E_TEMPLATE=$(realpath -- "$2")
  e2e_require_tools
  [ -x "$E2E_GAME" ] || e2e_fail "no game at $E2E_GAME"
  [ -f "$E2E_TEMPLATE/QVCHR.DAT" ] || e2e_fail "no QVCHR.DAT in $E2E_TEMPLATE"
  E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/qv-e2e.XXXXXX")
  trap e2e_cleanup EXIT
  # The window opens on the display below; SDL is to pick X11 itself and play the beep nowhere.
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY
  export SDL_AUDIODRIVER=dummy
  # The player's own settings neither steer the window nor get this run's size written back.
  export XDG_CONFIG_HOME="$E2E_WORK/config"
}

e2e_pass() { E2E_FAILED=0; }

# A game directory as a player gets it: the tile file and the three empty slot records.
e2e_fresh_dir() {
  local dir=$1
  mkdir -p "$dir"
  cp "$E2E_TEMPLATE/QVCHR.DAT" "$dir/"
  for n in 1 2 3; do cp "$E2E_TEMPLATE/QVSTA$n.SAV" "$dir/"; done
}

# --- where things are on the game's screen ---

# Map cell (x, y) of the view at (0, 0) lies at (64 + 16x, 16 + 16y); its middle:
cell() { echo $((72 + 16 * $1)) $((24 + 16 * $2)); }

# Left column buttons, by their 16-pixel row, pressed in their middle.
readonly TRANSPORT="30 72" ZONES="30 88" PLANTS="30 152" PUMPS="30 168" SCENERY="30 184"
readonly INSPECT="30 264" INFO="30 280" SAVE="30 296" WAIT="30 328" QUIT="30 344"
# The three title and dialog buttons.
readonly FIRST="280 184" SECOND="280 216" THIRD="280 248"
# The bottom line and the dialog box, for the checkpoints that look only there.
readonly BOTTOM_LINE="64 384 494 399" DIALOG_BOX="192 128 367 271"
# The name field's text row, where the naming dialog echoes the name.
readonly NAME_FIELD="208 240 351 255"

# The calendar must stand still while pictures are compared (the window takes its passes at its
# own pace, the replay takes exactly the ones written): WAIT 6000 makes a day 30,001 passes long
# and growth a 1 in 6000 chance. (Above 6553, 5 x WAIT wraps in 16 bits and days fly.)
readonly STILL=6000

# --- the display ---

# Starts Xvfb on the first free display from :90 up. Two runs may pick the same number at the
# same moment; the server that loses finds the lock taken and exits, and that run tries the next.
e2e_start_display() {
  local n
  for n in $(seq 90 189); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp -noreset >"$E2E_WORK/xvfb-$n.log" 2>&1 &
    XVFB_PID=$!
    local tries=0
    while kill -0 "$XVFB_PID" 2>/dev/null && [ $tries -lt 100 ]; do
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$XVFB_PID" ] &&
        DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY=":$n"
        # Should CTest kill this script outright, the server and the game go with it.
        (
          while kill -0 $$ 2>/dev/null; do sleep 1; done
          [ -s "$E2E_WORK/game.pid" ] && kill "$(cat "$E2E_WORK/game.pid")"
          kill "$XVFB_PID"
        ) >/dev/null 2>&1 &
        WATCHDOG_PID=$!
        e2e_log "display $DISPLAY"
        return 0
      fi
      sleep 0.05
      tries=$((tries + 1))
    done
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  done
  e2e_fail "no free X display from :90 to :189"
}

# e2e_full_disk FILE: the games started from now on find the disk full at FILE (every write to
# it fails with ENOSPC, by strace's fault injection); e2e_full_disk with no FILE ends that. The
# sanitizers' leak check cannot run under a tracer and is left out of such a run.
e2e_full_disk() {
  E2E_WRAP=()
  [ $# -eq 0 ] && return 0
  command -v strace >/dev/null 2>&1 || e2e_fail "strace is needed to fill the disk"
  E2E_WRAP=(env ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null -P "$(realpath -m "$1")"
            -e trace=write -e inject=write:error=ENOSPC)
}

# --- the game in the window ---

# e2e_launch [OPTION...]: starts the game with the options and waits for its window (WIN). The
# game records what it does (into the --record file given, or one of its own), so that the moves
# below wait until the game has taken them in, however slowly it runs.
e2e_launch() {
  local args=("$@") i
  MOVES=""
  for ((i = 0; i + 1 < ${#args[@]}; i++)); do
    [ "${args[i]}" = --record ] && MOVES=${args[i + 1]}
  done
  if [ -z "$MOVES" ]; then
    GAMES=$((GAMES + 1))
    MOVES="$E2E_WORK/moves-$GAMES.txt"
    args+=(--record "$MOVES")
  fi
  rm -f "$MOVES"
  "${E2E_WRAP[@]}" "$E2E_GAME" "${args[@]}" >"$E2E_WORK/game.out" 2>>"$E2E_WORK/game.err" &
  GAME_PID=$!
  echo "$GAME_PID" >"$E2E_WORK/game.pid"
  WIN=""
  local deadline=$((SECONDS + START_SECONDS))
  while [ -z "$WIN" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended before its window opened: $(tail -5 "$E2E_WORK/game.err")"
    [ $SECONDS -lt $deadline ] || e2e_fail "no game window after $START_SECONDS s"
    WIN=$(xdotool search --onlyvisible --name '^QUELVARION$' 2>/dev/null | head -1 || true)
    [ -n "$WIN" ] || sleep 0.1
  done
}

# The live half of a scenario: a fresh game directory in $E2E_WORK/live (set as `live`), a copy
# of it as it started in $E2E_WORK/start, and the game started there, recorded in
# $E2E_WORK/recording.txt.
e2e_start_recorded_game() {
  live="$E2E_WORK/live"
  e2e_fresh_dir "$live"
  cp -r "$live" "$E2E_WORK/start"
  MODE=live
  e2e_start_game "$live" --record "$E2E_WORK/recording.txt" "$@"
}

# e2e_start_game DIR [OPTION...]: starts the game at scale 2 in DIR and waits for its window.
# The pointer waits outside the window, so that the first picture has no pointer on it.
e2e_start_game() {
  local dir=$1
  shift
  xdotool mousemove 0 0
  e2e_launch --scale 2 --dir "$dir" "$@"
  local WIDTH HEIGHT X Y SCREEN WINDOW # set by getwindowgeometry --shell
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  if [ "$WIDTH" != "$WIN_W" ] || [ "$HEIGHT" != "$WIN_H" ]; then
    e2e_fail "the window is ${WIDTH}x$HEIGHT, not ${WIN_W}x$WIN_H at --scale 2"
  fi
  e2e_log "window $WIN at $X,$Y"
}

# Waits for the game to end by itself (after a quit) and checks its exit status.
e2e_expect_game_end() {
  local expected=${1:-0}
  local deadline=$((SECONDS + CHECKPOINT_SECONDS))
  while kill -0 "$GAME_PID" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || e2e_fail "the game is still running after quitting"
    sleep 0.05
  done
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  : >"$E2E_WORK/game.pid"
  [ "$status" = "$expected" ] || e2e_fail "the game ended with status $status, not $expected: $(tail -5 "$E2E_WORK/game.err")"
}

# e2e_run_headless SCRIPT DIR: the replay with no window; it must end cleanly.
e2e_run_headless() {
  local status=0
  (cd "$E2E_WORK" && "${E2E_WRAP[@]}" "$E2E_GAME" --headless --script "$1" --dir "$2") >"$E2E_WORK/headless.out" 2>&1 || status=$?
  [ "$status" = 0 ] || e2e_fail "headless replay of $1 ended with $status: $(tail -5 "$E2E_WORK/headless.out")"
}

# --- moves ---

e2e_line() { echo "$*" >>"$SCRIPT"; }

# The last line of the game's recording that matches the pattern, or DEFAULT when none does.
e2e_last_move() {
  local last
  last=$(grep -E "$1" "$MOVES" 2>/dev/null | tail -1 || true)
  echo "${last:-$2}"
}

# e2e_taken WHAT PATTERN WANT [DEFAULT]: waits until the game has taken a sample that shows
# WHAT: its recording's last line matching PATTERN is WANT (DEFAULT stands for no such line).
e2e_taken() {
  local what=$1 pattern=$2 want=$3 default=${4:-}
  local deadline=$((SECONDS + CHECKPOINT_SECONDS))
  until [ "$(e2e_last_move "$pattern" "$default")" = "$want" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "the game took no sample with $what in $CHECKPOINT_SECONDS s"
    sleep 0.01
  done
}

# The game has seen the pointer at game pixel (X, Y) (a replay starts at 0, 0).
e2e_taken_pointer() { e2e_taken "the pointer at $1,$2" '^at ' "at $1 $2" "at 0 0"; }

# e2e_taken_button down|up left|right: the game has seen the button so.
e2e_taken_button() { e2e_taken "the $2 button $1" "^(down|up) $2\$" "$1 $2" "up $2"; }

# The number of lines of the game's recording that match the pattern.
e2e_moves_count() {
  local n
  n=$(grep -cE "$1" "$MOVES" 2>/dev/null) || true
  echo "${n:-0}"
}

# Where the pointer is in the window for game pixel (x, y): the middle of its 2 x 2 block.
e2e_pointer_to() {
  xdotool mousemove --window "$WIN" $((PIC_X + SCALE * $1 + 1)) $((PIC_Y + SCALE * $2 + 1))
}

e2e_button_number() { [ "$1" = right ] && echo 3 || echo 1; }

# move X Y: the pointer goes to (X, Y).
move() {
  if [ "$MODE" = script ]; then
    e2e_line "at $1 $2"
    e2e_line "wait 2"
  else
    e2e_pointer_to "$1" "$2"
    e2e_taken_pointer "$1" "$2"
  fi
}

# press X Y [left|right]: a click at (X, Y), the button held for two samples in the script.
press() {
  local button=${3:-left}
  if [ "$MODE" = script ]; then
    e2e_line "at $1 $2"
    e2e_line "down $button"
    e2e_line "wait 2"
    e2e_line "up $button"
    e2e_line "wait 2"
  else
    # Each step once the game has seen the one before: the pointer at rest where the press
    # comes, the press, the release.
    e2e_pointer_to "$1" "$2"
    e2e_taken_pointer "$1" "$2"
    xdotool mousedown "$(e2e_button_number "$button")"
    e2e_taken_button down "$button"
    xdotool mouseup "$(e2e_button_number "$button")"
    e2e_taken_button up "$button"
  fi
}

# press_for_entry X Y SAMPLES: a click that opens a line entry after SAMPLES samples with the
# button up (the script must then have no sample left before its `type`).
press_for_entry() {
  if [ "$MODE" = script ]; then
    e2e_line "at $1 $2"
    e2e_line "down left"
    e2e_line "wait 2"
    e2e_line "up left"
    e2e_line "wait $3"
  else
    press "$1" "$2"
  fi
}

# enter TEXT X0 Y0 X1 Y1: types a line and Enter, as a player at the keyboard; the region is
# where the entry echoes, as the checkpoint just before shows it empty.
#
# The window takes text only once the entry has started, a sample after its prompt is drawn; a
# key typed before is lost. So a probe key is typed until the entry echoes it, and taken back
# with Backspace: the entry has started. Then each character is typed once, on its own, and
# echoed before the next. xdotool types a character that has no key (any Japanese one) by
# binding it to a spare key for about its delay only: a game that reads the key after the
# binding is gone finds no character (on a busy machine it did). Such a character gets a spare
# key of its own until the entry has echoed it. The final text is checked by the pictures after
# Enter.
enter() {
  local text=$1
  shift
  if [ "$MODE" = script ]; then
    e2e_line "type $text"
    return 0
  fi
  [ -n "$LAST_CHECKPOINT" ] || e2e_fail "enter: no checkpoint shows the empty entry"
  local empty="$E2E_WORK/entry-empty.rgb"
  e2e_reference "$LAST_CHECKPOINT" "$empty" "$@"
  e2e_type_line "$text" "$empty" "after $LAST_CHECKPOINT" "$@"
}

# enter_shown TEXT X0 Y0 X1 Y1: the same in a live run without replayed pictures, once the
# window shows the entry's field empty.
enter_shown() {
  local text=$1
  shift
  local empty="$E2E_WORK/entry-empty.rgb"
  e2e_capture
  e2e_region "$LAST" "$empty" "$*"
  e2e_type_line "$text" "$empty" "for '$text'" "$@"
}

# e2e_type_line TEXT EMPTY WHERE X0 Y0 X1 Y1: types the line into an entry whose region shows
# EMPTY, then Enter; WHERE names the entry in failures.
e2e_type_line() {
  local text=$1 empty=$2 where=$3
  shift 3
  local before="$E2E_WORK/entry-before.rgb" tries=0
  until xdotool type --delay 300 x && e2e_poll changed "$empty" 1500 "$@"; do
    tries=$((tries + 1))
    [ $tries -lt 10 ] || e2e_fail "the entry $where does not begin: no key typed is echoed"
  done
  # A probe typed twice comes back twice: Backspace until the field is empty again.
  tries=0
  until xdotool key BackSpace && e2e_poll same "$empty" 1000 "$@"; do
    tries=$((tries + 1))
    [ $tries -lt 20 ] || e2e_fail "Backspace does not empty the entry $where"
  done
  local LC_ALL=C.UTF-8 i
  for ((i = 0; i < ${#text}; i++)); do
    cp "$E2E_WORK/region.rgb" "$before"
    e2e_type_character "${text:i:1}" "$before" "$where" "$@"
  done
  # The entry has ended once the recording holds its line.
  local lines
  lines=$(e2e_moves_count '^type')
  xdotool key Return
  local deadline=$((SECONDS + CHECKPOINT_SECONDS))
  until [ "$(e2e_moves_count '^type')" -gt "$lines" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "Return does not end the entry $where"
    sleep 0.01
  done
}

# e2e_type_character CHARACTER BEFORE WHERE X0 Y0 X1 Y1: types the character and waits until the
# region no longer shows BEFORE.
e2e_type_character() {
  local character=$1 before=$2 where=$3
  shift 3
  local spare=""
  if [ "$(printf '%d' "'$character")" -gt 126 ]; then
    spare=$(xmodmap -pke | awk '$3 == "=" && NF == 3 { k = $2 } END { print k }')
    [ -n "$spare" ] || e2e_fail "no spare key to type '$character' with"
    xmodmap -e "keycode $spare = $(printf 'U%04X' "'$character")"
  fi
  xdotool type --delay 100 -- "$character"
  e2e_poll changed "$before" $((CHECKPOINT_SECONDS * 1000)) "$@" ||
    e2e_fail "the entry $where does not echo '$character'"
  [ -z "$spare" ] || xmodmap -e "keycode $spare ="
}

# hold X Y / drag X Y / release: the left button goes down at (X, Y), moves while held, goes up.
hold() {
  if [ "$MODE" = script ]; then
    e2e_line "at $1 $2"
    e2e_line "down left"
    e2e_line "wait 2"
  else
    e2e_pointer_to "$1" "$2"
    e2e_taken_pointer "$1" "$2"
    xdotool mousedown 1
    e2e_taken_button down left
  fi
}

drag() { move "$1" "$2"; }

release() {
  if [ "$MODE" = script ]; then
    e2e_line "up left"
    e2e_line "wait 2"
  else
    xdotool mouseup 1
    e2e_taken_button up left
  fi
}

# idle SECONDS SAMPLES: the player looks on; the script gives the game SAMPLES samples instead.
idle() {
  if [ "$MODE" = script ]; then
    e2e_line "wait $2"
  else
    sleep "$1"
  fi
}

# --- checks ---

# Keeps the region looked at; in window pixels, raw RGB in and out. The pointer is the window's
# hardware cursor, never part of the picture, so a capture is compared whole, wherever it stands.
e2e_region() {
  local in=$1 out=$2 region=$3
  local args=(-size "${WIN_W}x$WIN_H" -depth 8 "rgb:$in")
  if [ -n "$region" ]; then
    local x0 y0 x1 y1
    read -r x0 y0 x1 y1 <<<"$region"
    args+=(-crop "$((SCALE * (x1 - x0 + 1)))x$((SCALE * (y1 - y0 + 1)))+$((SCALE * x0))+$((SCALE * y0))" +repage)
  fi
  convert "${args[@]}" -depth 8 "rgb:$out"
}

e2e_capture() {
  LAST="$E2E_WORK/live.rgb"
  import -silent -window "$WIN" -crop "${WIN_W}x$WIN_H+$PIC_X+$PIC_Y" +repage -depth 8 "rgb:$LAST"
}

# e2e_reference NAME OUT [X0 Y0 X1 Y1]: the replay's picture NAME as the window shows it, cut
# like the captures.
e2e_reference() {
  local name=$1 out=$2
  shift 2
  convert "$REF/$name.png" -scale 200% -depth 8 "rgb:$E2E_WORK/ref-full.rgb"
  e2e_region "$E2E_WORK/ref-full.rgb" "$out" "$*"
  rm -f "$E2E_WORK/ref-full.rgb"
}

# e2e_poll same|changed REF MS [X0 Y0 X1 Y1]: captures the window until it shows REF (or until
# it no longer does) in the region; false when MS milliseconds are up first.
e2e_poll() {
  local want=$1 ref=$2 ms=$3
  shift 3
  local region="$*" live="$E2E_WORK/region.rgb"
  local deadline=$(($(date +%s%N) + ms * 1000000))
  for (( ; ; )); do
    e2e_capture
    e2e_region "$LAST" "$live" "$region"
    if cmp -s "$ref" "$live"; then
      [ "$want" = same ] && return 0
    else
      [ "$want" = changed ] && return 0
    fi
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

# checkpoint NAME [X0 Y0 X1 Y1]: the window shows what the replay showed at this point (the
# whole picture, or the region given in game pixels), pointer or no pointer.
checkpoint() {
  local name=$1
  shift
  local region="$*"
  if [ "$MODE" = script ]; then
    e2e_line "shot $REF/$name.png"
    return 0
  fi
  LAST_CHECKPOINT=$name
  local ref="$E2E_WORK/$name.ref.rgb"
  e2e_reference "$name" "$ref" "$region"
  if e2e_poll same "$ref" $((CHECKPOINT_SECONDS * 1000)) "$region"; then
    rm -f "$ref"
    return 0
  fi
  # No match in time: count the differing pixels and keep the pictures for a look.
  local size=${WIN_W}x$WIN_H x0 y0 x1 y1
  if [ -n "$region" ]; then
    read -r x0 y0 x1 y1 <<<"$region"
    size="$((SCALE * (x1 - x0 + 1)))x$((SCALE * (y1 - y0 + 1)))"
  fi
  convert -size "$size" -depth 8 "rgb:$E2E_WORK/region.rgb" "$E2E_WORK/$name.live.png"
  convert -size "$size" -depth 8 "rgb:$ref" "$E2E_WORK/$name.ref.png"
  local ae
  ae=$(compare -metric AE "$E2E_WORK/$name.live.png" "$E2E_WORK/$name.ref.png" "$E2E_WORK/$name.diff.png" 2>&1 || true)
  e2e_fail "checkpoint $name: the window differs from the replay in $ae pixels (see $E2E_WORK/$name.*.png)"
}

# e2e_colours_differ X Y COLOUR...: prints the first game pixel of the latest capture whose 2 x 2
# block is not its palette colour, as "(X,Y) is #RRGGBB, not #RRGGBB"; nothing when all are.
e2e_colours_differ() {
  while [ $# -ge 3 ]; do
    local x=$1 y=$2 want=${PALETTE[$3]}
    shift 3
    local dx dy
    for dy in 0 1; do
      for dx in 0 1; do
        local offset=$((((SCALE * y + dy) * WIN_W + SCALE * x + dx) * 3))
        local got
        got=$(od -An -tx1 -j "$offset" -N3 "$LAST" | tr -d ' \n')
        [ "$got" = "$want" ] || {
          echo "($x,$y) is #$got, not #$want"
          return 0
        }
      done
    done
  done
}

# colour NAME X Y COLOUR...: in the latest capture, the 2 x 2 block of game pixel (X, Y) has
# palette colour COLOUR; several "X Y COLOUR" triples may follow the name.
colour() {
  local name=$1
  shift
  [ "$MODE" = live ] || return 0
  local differs
  differs=$(e2e_colours_differ "$@")
  [ -z "$differs" ] || e2e_fail "$name: pixel $differs"
}

# shows NAME X Y COLOUR...: captures the window until it shows those colours (as colour checks
# them), for what has no replayed picture to compare with.
shows() {
  local name=$1
  shift
  local deadline=$((SECONDS + CHECKPOINT_SECONDS)) differs
  for (( ; ; )); do
    e2e_capture
    differs=$(e2e_colours_differ "$@")
    [ -n "$differs" ] || return 0
    [ $SECONDS -lt $deadline ] || e2e_fail "$name: after $CHECKPOINT_SECONDS s pixel $differs"
    sleep 0.02
  done
}

# e2e_screenshot DIR: F12 in the window, then SHOT is the PNG it wrote into the game directory
# DIR (the first there), once written.
SHOT=""
e2e_screenshot() {
  xdotool key F12
  local deadline=$((SECONDS + CHECKPOINT_SECONDS))
  until SHOT=$(ls "$1"/quelvarion-*.png 2>/dev/null | head -1) && [ -n "$SHOT" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "F12 wrote no screenshot"
    sleep 0.05
  done
  sleep 0.2  # written whole
}

# e2e_same_slot DIR1 DIR2 N: the four files of slot N are byte for byte the same in both.
e2e_same_slot() {
  local f
  for f in QVLA QVLB QVMA QVSTA; do
    [ -f "$1/$f$3.SAV" ] || e2e_fail "no $f$3.SAV in $1"
    [ -f "$2/$f$3.SAV" ] || e2e_fail "no $f$3.SAV in $2"
    cmp "$1/$f$3.SAV" "$2/$f$3.SAV" >&2 || e2e_fail "$f$3.SAV differs between $1 and $2"
  done
}

# e2e_record_fields DIR N: the fields of slot N's record, one a line, the name in UTF-8.
e2e_record_fields() {
  iconv -f CP932 -t UTF-8 "$1/QVSTA$2.SAV" | tr -d '\r' | sed 's/^"\([^"]*\)",/\1\n/; s/,/\n/g'
}
