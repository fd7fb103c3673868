# Sourced by the end-to-end tests: an X server of the test's own, and waits on conditions.
#   start_xvfb DPI [WIDTHxHEIGHT]   starts Xvfb; exports DISPLAY; XVFB_PID is its process id
#   on_exit COMMAND                 runs COMMAND (a string for eval) when the test ends, newest first
#   check_xvfb                      fails loudly unless our own server still runs
#   wait_window TITLE_REGEX [SECONDS]
#   wait_for SECONDS COMMAND...     runs COMMAND until it succeeds or the time is up
#
# Xvfb chooses a free display itself and writes its number to -displayfd once it accepts
# connections, so two tests started at the same moment can never pick the same display.

PK_EXIT_COMMANDS=()
on_exit() { PK_EXIT_COMMANDS=("$1" "${PK_EXIT_COMMANDS[@]}"); }
pk_run_exit_commands() {
  local c
  for c in "${PK_EXIT_COMMANDS[@]}"; do eval "$c" 2>/dev/null || true; done
  kill $(jobs -p) 2>/dev/null || true
  wait 2>/dev/null || true
}
trap pk_run_exit_commands EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to SECONDS for COMMAND to succeed; polls every 50 ms.
wait_for() {
  local deadline=$(( $(date +%s%N) + $1 * 1000000000 ))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt $deadline ] || return 1
    sleep 0.05
  done
}

start_xvfb() {
  local dpi=$1 size=${2:-1024x768}x24 dir number=""
  dir=$(mktemp -d)
  on_exit "rm -rf '$dir'"
  Xvfb -displayfd 3 -screen 0 "$size" -dpi "$dpi" -noreset -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
  XVFB_PID=$!
  on_exit "kill $XVFB_PID; wait $XVFB_PID"
  # The number arrives with a newline once the server is ready; a busy machine may take a while.
  pk_display_written() { grep -q . "$dir/display" 2>/dev/null && [ "$(tail -c1 "$dir/display" | od -An -c | tr -d ' ')" = '\n' ]; }
  pk_xvfb_gone() { ! kill -0 "$XVFB_PID" 2>/dev/null; }
  wait_for 60 eval 'pk_display_written || pk_xvfb_gone' || fail "Xvfb wrote no display number in 60 s"
  pk_xvfb_gone && fail "Xvfb ended at start: $(tail -n 3 "$dir/log")"
  number=$(head -n1 "$dir/display")
  export DISPLAY=:$number
  check_xvfb
  xdpyinfo >/dev/null 2>&1 || fail "no answer from the X server on $DISPLAY"
  echo "Xft.dpi: $dpi" | xrdb -merge
}

# The server on DISPLAY must be the one this test started: alive, and the process that listens on
# the display's socket (Xvfb -displayfd writes no lock file).
check_xvfb() {
  kill -0 "$XVFB_PID" 2>/dev/null || fail "our Xvfb (pid $XVFB_PID) is gone"
  local socket=/tmp/.X11-unix/X${DISPLAY#:} inode
  inode=$(awk -v p="$socket" '$8 == p { print $7; exit }' /proc/net/unix)
  [ -n "$inode" ] && ls -l "/proc/$XVFB_PID/fd" 2>/dev/null | grep -qF "socket:[$inode]" \
    || fail "$socket is not served by our Xvfb (pid $XVFB_PID)"
}

# Waits up to SECONDS (default 5) for a visible window whose name matches TITLE_REGEX; prints its id.
wait_window() {
  local id=""
  pk_find_window() { id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1); [ -n "$id" ]; }
  wait_for "${2:-5}" pk_find_window "$1" || { check_xvfb; return 1; }
  echo "$id"
}

# Presses the keys (xdotool key syntax) that open a menu of program PID and waits until the menu
# is mapped: one more visible window of that program than before.
open_menu() {
  local pid=$1 before
  shift
  pk_visible_count() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
  before=$(pk_visible_count)
  xdotool key "$@"
  pk_more_visible() { [ "$(pk_visible_count)" -gt "$before" ]; }
  wait_for 10 pk_more_visible || fail "no menu appeared after $*"
}

# Gives WINDOW the keyboard focus and waits until the X server says it has it.
focus_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  pk_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
  wait_for 10 pk_has_focus "$1" || fail "window $1 did not get the focus"
}
