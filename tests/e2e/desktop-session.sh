# A desktop of its own for one end-to-end test: Xvfb (xvfb-session.sh), the openbox window
# manager, a D-Bus session and the accessibility bus, all stopped by their process ids when the
# test's shell exits, after the test's own background processes.
#
#   . "$(dirname "$0")/desktop-session.sh"     (also gives everything of xvfb-session.sh:
#                                                on_exit, fail, wait_for, wait_window,
#                                                open_menu, focus_window, check_xvfb)
#   start_desktop [--dpi N] [--size WxH] [--margins "TOP BOTTOM LEFT RIGHT"] [--no-wm] [--user NAME]
#       Sets DISPLAY and DBUS_SESSION_BUS_ADDRESS; exports QT_QPA_PLATFORM=xcb and
#       QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, so a program started afterwards shows its windows
#       on this desktop and its accessible tree on this bus. Defaults: 96 dpi, 1024x768, no
#       margins (openbox margins keep windows out of a strip, as a panel would), openbox running.
#       Returns once openbox manages the screen and the accessibility bus answers.
#       --user NAME (as root): the D-Bus session, the accessibility bus and the reader run as
#       that user, and "${AS_USER[@]}" PROGRAM starts a program as that user on this desktop.
#   a11y window|gone|read|wait|changed|focused|speakable|message|menu|fields|dump ...
#       The accessibility reader (a11y.py; its --help says more). Waits end on their condition
#       or fail after --timeout seconds (default 60).
#   wait_no_window REGEX [SECONDS]  wait until no visible X window is named REGEX (60 s)
#   window_title ID                 the title as the window manager shows it (_NET_WM_NAME)
#   window_property ID NAME         the value of the X property NAME, as xprop prints it after
#                                   "NAME = " (e.g. _NET_WM_ALLOWED_ACTIONS, _MOTIF_WM_HINTS)
#   frame_extents ID                "LEFT RIGHT TOP BOTTOM" of the window manager's frame (empty
#                                   until the window manager has framed the window)
#   wait_framed ID [SECONDS]        wait until the window manager has framed the window (60 s)
#   client_geometry ID              "X Y WIDTH HEIGHT" of the window without its frame, on screen
#   outer_geometry ID               "X Y WIDTH HEIGHT" of the window with its frame, on screen
#   work_area                       "X Y WIDTH HEIGHT" of the work area (_NET_WORKAREA)
#   wait_exit PID [SECONDS]         wait for the test's background process PID to end (fail the
#                                   test if it still runs after SECONDS, 60); returns its exit code:
#                                   wait_exit $pid 60 && code=0 || code=$?
#   wait_painted ID [SECONDS]       wait until the window looks the same (but for a ticking clock)
#                                   in two grabs in a row
#   screenshot ID FILE              the window with its frame, as shown on screen (the part on
#                                   the screen), into FILE (PNG)
#
# Example:
#   start_desktop --dpi 96
#   LC_ALL=nl_NL.UTF-8 "$program" & pid=$!
#   main=$(wait_window '^PrismaKompas$' 60)
#   focus_window "$main"
#   a11y focused "Standaard slab-off"
#   xdotool key Tab; xdotool type 2,5; xdotool key Return
#   a11y wait --enabled "Slab-off OS=2,5" "Commentaar=Geen commentaar"
#   open_menu $pid alt+p        (or: xdotool key alt+p; a11y menu Programma)
#   xdotool key a
#   wait_exit $pid 60

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$E2E_DIR/xvfb-session.sh"

# Process ids of the desktop's own processes, the first started first.
DESKTOP_PIDS=()
DESKTOP_TMP=
AS_USER=()

start_desktop() {
  local dpi=96 size=1024x768 margins="0 0 0 0" wm=1 user=
  while [ $# -gt 0 ]; do
    case $1 in
      --dpi) dpi=$2; shift 2 ;;
      --size) size=$2; shift 2 ;;
      --margins) margins=$2; shift 2 ;;
      --no-wm) wm=0; shift ;;
      --user) AS_USER=(setpriv --reuid="$(id -u "$2")" --regid="$(id -g "$2")" --clear-groups); user=$2; shift 2 ;;
      *) echo "start_desktop: unknown option $1" >&2; return 2 ;;
    esac
  done
  # Its bus sockets: in a folder another user can reach when the buses run as that user.
  DESKTOP_TMP=$(mktemp -d "${TMPDIR:-/tmp}/pk-desktop.XXXXXX")
  chmod 711 "$DESKTOP_TMP"
  on_exit "rm -rf '$DESKTOP_TMP'"
  mkdir -m 700 "$DESKTOP_TMP/run"
  [ -z "$user" ] || chown "$user" "$DESKTOP_TMP/run"
  export XDG_RUNTIME_DIR=$DESKTOP_TMP/run
  start_xvfb "$dpi" "$size"
  on_exit stop_desktop
  [ $wm -eq 0 ] || start_openbox $margins
  start_accessibility_bus
  export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  # No desktop settings of the host.
  unset XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION
}

start_openbox() {
  local top=$1 bottom=$2 left=$3 right=$4
  sed -e "/<margins>/,/<\/margins>/{s|<top>[0-9]*</top>|<top>$top</top>|;s|<bottom>[0-9]*</bottom>|<bottom>$bottom</bottom>|;s|<left>[0-9]*</left>|<left>$left</left>|;s|<right>[0-9]*</right>|<right>$right</right>|}" \
    /etc/xdg/openbox/rc.xml > "$DESKTOP_TMP/rc.xml"
  openbox --config-file "$DESKTOP_TMP/rc.xml" >"$DESKTOP_TMP/openbox.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  # openbox manages the screen once it has set its check window on the root.
  wait_for 60 openbox_ready || { cat "$DESKTOP_TMP/openbox.log" >&2; fail "openbox did not start"; }
}

openbox_ready() {
  kill -0 "${DESKTOP_PIDS[-1]}" 2>/dev/null || fail "openbox ended: $(cat "$DESKTOP_TMP/openbox.log")"
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='
}

start_accessibility_bus() {
  local address=$DESKTOP_TMP/dbus-address
  : > "$address"
  "${AS_USER[@]}" dbus-daemon --session --nofork --nopidfile --address="unix:dir=$XDG_RUNTIME_DIR" \
    --print-address=3 3>"$address" >/dev/null 2>"$DESKTOP_TMP/dbus.log" &
  DBUS_PID=$!
  DESKTOP_PIDS+=($DBUS_PID)
  wait_for 60 test -s "$address" || fail "the D-Bus session did not start: $(cat "$DESKTOP_TMP/dbus.log")"
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$address")
  unset AT_SPI_BUS_ADDRESS
  # Starts the accessibility bus (through D-Bus activation) and tells programs that a screen
  # reader listens.
  wait_for 60 "${AS_USER[@]}" dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
    >/dev/null || fail "the accessibility bus did not start"
  wait_for 60 a11y --timeout 1 ping >/dev/null 2>&1 \
    || fail "the accessibility registry does not answer"
}

# Every process below PID, deepest first.
descendants_of() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    descendants_of "$child"
    echo "$child"
  done
}

# Runs first when the test ends (on_exit runs the newest first): the test's own background
# processes with what they started, while their X server and buses still run; then the
# desktop's, the last started first. start_xvfb's own exit command then stops the X server.
stop_desktop() {
  local pid i own=() all=()
  for pid in $(jobs -p); do
    [ "$pid" = "${XVFB_PID:-}" ] || [[ " ${DESKTOP_PIDS[*]} " == *" $pid "* ]] && continue
    own+=($(descendants_of "$pid") "$pid")
  done
  if [ ${#own[@]} -gt 0 ]; then
    kill "${own[@]}" 2>/dev/null || true
    for pid in "${own[@]}"; do wait "$pid" 2>/dev/null || true; done
  fi
  for ((i = ${#DESKTOP_PIDS[@]} - 1; i >= 0; i--)); do
    all+=($(descendants_of "${DESKTOP_PIDS[i]}") "${DESKTOP_PIDS[i]}")
  done
  # The accessibility bus launcher leaves the D-Bus daemon's process tree (it forks twice);
  # it and what it started are known by the session address they were given.
  for pid in $(pgrep -f '^/usr/libexec/at-spi' 2>/dev/null); do
    tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qxF "DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-none}" \
      && all+=($(descendants_of "$pid") "$pid")
  done
  [ ${#all[@]} -eq 0 ] || kill "${all[@]}" 2>/dev/null || true
  for pid in "${DESKTOP_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
}

a11y() { "${AS_USER[@]}" "$E2E_DIR/a11y.py" "$@"; }

wait_no_window() {
  pk_no_window() { [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
  wait_for "${2:-60}" pk_no_window "$1"
}

window_title() {
  xprop -id "$1" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p' | sed 's/\\"/"/g; s/\\\\/\\/g'
}

window_property() {
  xprop -id "$1" -notype "$2" | sed -n "s/^$2 = //p"
}

frame_extents() {
  xprop -id "$1" -notype _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS = \(.*\)$/\1/p' | tr -d ','
}

# The client's own geometry on screen, "X Y WIDTH HEIGHT" (xdotool's getwindowgeometry counts the
# frame's offset twice for a framed window).
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$NF} /Absolute upper-left Y:/{y=$NF}
    /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}'
}

outer_geometry() {
  local x y w h l r t b
  read -r x y w h <<<"$(client_geometry "$1")"
  read -r l r t b <<<"$(frame_extents "$1")"
  echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}

wait_framed() {
  pk_framed() { [ -n "$(frame_extents "$1")" ]; }
  wait_for "${2:-60}" pk_framed "$1"
}

work_area() {
  xprop -root -notype _NET_WORKAREA | sed -n 's/^_NET_WORKAREA = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'
}

wait_exit() {
  local deadline=$(( $(date +%s%N) + ${2:-60} * 1000000000 ))
  while kill -0 "$1" 2>/dev/null; do
    [ "$(date +%s%N)" -lt $deadline ] || fail "process $1 still runs after ${2:-60} s"
    sleep 0.05
  done
  wait "$1"
}

# The window with its frame, clipped to the screen: "X Y WIDTH HEIGHT".
on_screen() {
  local x y w h sw sh
  read -r x y w h <<<"$(outer_geometry "$1")"
  read -r sw sh <<<"$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')"
  [ "$x" -ge 0 ] || { w=$((w + x)); x=0; }
  [ "$y" -ge 0 ] || { h=$((h + y)); y=0; }
  [ $((x + w)) -le "$sw" ] || w=$((sw - x))
  [ $((y + h)) -le "$sh" ] || h=$((sh - y))
  echo "$x $y $w $h"
}

grab() {
  local x y w h
  read -r x y w h <<<"$(on_screen "$1")"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
}

# Waits until two grabs in a row of the window differ in at most 1 % of their pixels (a clock
# that ticks in between changes less) and the window is not of one colour, so it is painted.
wait_painted() {
  local deadline=$(( $(date +%s%N) + ${2:-60} * 1000000000 )) x y w h n=0 differ
  read -r x y w h <<<"$(on_screen "$1")"
  while [ "$(date +%s%N)" -lt $deadline ]; do
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "miff:$DESKTOP_TMP/grab$((n % 2)).miff" 2>/dev/null || true
    if [ $n -gt 0 ] && [ "$(identify -format %k "$DESKTOP_TMP/grab$((n % 2)).miff" 2>/dev/null || echo 1)" -gt 1 ]; then
      differ=$(compare -metric AE "$DESKTOP_TMP/grab0.miff" "$DESKTOP_TMP/grab1.miff" null: 2>&1 || true)
      [[ $differ =~ ^[0-9]+$ ]] && [ "$differ" -le $((w * h / 100)) ] && return 0
    fi
    n=$((n + 1))
    sleep 0.1
  done
  return 1
}

screenshot() {
  grab "$1" "png:$2"
}
