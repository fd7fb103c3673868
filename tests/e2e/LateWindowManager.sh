#!/usr/bin/env bash
# A window manager that starts after the program (a program started before the desktop has
# finished starting): once it frames the calculator window, the window is placed again by its
# frame, centred in the work area.
#   LateWindowManager.sh PROGRAM
set -euo pipefail
program=$1
. "$(dirname "$0")/desktop-session.sh"
start_desktop --size 1280x1024 --no-wm

LC_ALL=nl_NL.UTF-8 "$program" &
pid=$!
on_exit "kill $pid 2>/dev/null || true"
main=$(wait_window '^PrismaKompas$' 60) || fail "the calculator window did not map"
read -r x y w h <<<"$(client_geometry "$main")"
echo "without a window manager: calculator window ${w}x$h at $x,$y"

start_openbox 0 0 0 0
wait_framed "$main" || fail "openbox did not frame the calculator window"
read -r wx wy ww wh <<<"$(work_area)"
centred() {
  read -r x y w h <<<"$(outer_geometry "$main")"
  ex=$(( wx + (ww - w) / 2 )) ey=$(( wy + (wh - h) / 2 ))
  [ $(( x - ex )) -ge -1 ] && [ $(( x - ex )) -le 1 ] && [ $(( y - ey )) -ge -1 ] && [ $(( y - ey )) -le 1 ]
}
wait_for 20 centred || fail "calculator frame ${w}x$h at $x,$y; expected $ex,$ey in work area $wx,$wy ${ww}x$wh"
echo "framed later: calculator frame ${w}x$h at $x,$y, centred"
echo "1 passed, 0 failed"
