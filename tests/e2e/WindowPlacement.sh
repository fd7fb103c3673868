#!/usr/bin/env bash
# Where the windows open and what their title bars say, on a desktop with a window manager:
# the calculator window's outer frame centred in the work area (its offset included) but never
# above or left of it, the information window at its outer size centred over the calculator
# window, and every title exactly as the program sets it (no name appended by the toolkit).
#   WindowPlacement.sh PROGRAM WIDTHxHEIGHT DPI ["TOP BOTTOM LEFT RIGHT" panel margins]
set -euo pipefail
program=$1 size=$2 dpi=$3 margins=${4:-"0 0 0 0"}
. "$(dirname "$0")/desktop-session.sh"
start_desktop --dpi "$dpi" --size "$size" --margins "$margins"
# Logical pixels become device pixels by dpi/96; one device pixel of rounding either way.
slack=$(( (dpi + 95) / 96 ))
near() { local d=$(( $1 - $2 )); [ ${d#-} -le "$slack" ]; }

LC_ALL=nl_NL.UTF-8 "$program" &
pid=$!
main=$(wait_window '^PrismaKompas$' 60) || fail "the calculator window did not map"
wait_framed "$main" || fail "openbox did not frame the calculator window"

# Titles exactly as set, in both the modern and the old property.
[ "$(window_title "$main")" = "PrismaKompas" ] || fail "calculator title '$(window_title "$main")'"
xprop -id "$main" WM_NAME | grep -qx 'WM_NAME(STRING) = "PrismaKompas"' \
  || fail "calculator WM_NAME: $(xprop -id "$main" WM_NAME)"

# Not resizable: the window manager gets a fixed size and no maximise function.
hints=$(xprop -id "$main" WM_NORMAL_HINTS)
min=$(sed -n 's/.*minimum size: \([0-9]* by [0-9]*\)/\1/p' <<<"$hints")
max=$(sed -n 's/.*maximum size: \([0-9]* by [0-9]*\)/\1/p' <<<"$hints")
[ -n "$min" ] && [ "$min" = "$max" ] || fail "the calculator window is resizable: $hints"
xprop -id "$main" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "maximise is allowed"
xprop -id "$main" _NET_WM_ALLOWED_ACTIONS | grep -q MINIMIZE || fail "minimise is not allowed"

# The outer frame centred in the work area, never above or left of it.
read -r wx wy ww wh <<<"$(work_area)"
expected_place() {
  read -r x y w h <<<"$(outer_geometry "$main")"
  ex=$(( wx + ( ww > w ? (ww - w) / 2 : 0 ) )) ey=$(( wy + ( wh > h ? (wh - h) / 2 : 0 ) ))
  near "$x" "$ex" && near "$y" "$ey" && [ "$x" -ge "$wx" ] && [ "$y" -ge "$wy" ]
}
wait_for 20 expected_place \
  || fail "calculator frame at $x,$y size ${w}x$h; expected $ex,$ey in work area $wx,$wy ${ww}x$wh"
echo "calculator frame ${w}x$h at $x,$y in work area $wx,$wy ${ww}x$wh"

# The information window: outer size 367x354 (at 96 dpi), centred over the calculator's frame.
focus_window "$main"
open_menu $pid alt+i
xdotool key p
about=$(wait_window '^Info PrismaKompas$' 30) || fail "the information window did not map"
wait_framed "$about" || fail "openbox did not frame the information window"
[ "$(window_title "$about")" = "Info PrismaKompas" ] || fail "information title '$(window_title "$about")'"
read -r mx my mw mh <<<"$(outer_geometry "$main")"
about_placed() {
  read -r ax ay aw ah <<<"$(outer_geometry "$about")"
  cx=$(( (mw - aw) / 2 + mx )) cy=$(( (mh - ah) / 2 + my ))
  near "$aw" $(( 367 * dpi / 96 )) && near "$ah" $(( 354 * dpi / 96 )) && near "$ax" "$cx" && near "$ay" "$cy"
}
wait_for 20 about_placed \
  || fail "information frame ${aw}x$ah at $ax,$ay; expected $(( 367 * dpi / 96 ))x$(( 354 * dpi / 96 )) at $cx,$cy"
echo "information frame ${aw}x$ah at $ax,$ay"
a11y focused OK --window "Info PrismaKompas" >/dev/null || fail "OK does not have the focus"
xdotool key Return
wait_no_window '^Info PrismaKompas$' 20 || fail "Enter on OK did not hide the information window"

# The information box and the error report, titled exactly.
focus_window "$main"
a11y focused "Standaard slab-off" >/dev/null || fail "the first kind does not have the focus"
xdotool key Tab ctrl+a; xdotool type -- "x"; xdotool key Return
box=$(wait_window '^Information$' 30) || fail "no window titled exactly 'Information'"
[ "$(window_title "$box")" = "Information" ] || fail "information box title '$(window_title "$box")'"
a11y message --title Information | grep -q "^Het brilrecept bevat niet alleen maar getallen." \
  || fail "the input message is not shown"
xdotool key Return
wait_no_window '^Information$' 20 || fail "the information box stayed"

focus_window "$main"
xdotool key ctrl+a; xdotool type -- "1E308"
xdotool key Tab Tab Tab Tab ctrl+a; xdotool type -- "-1E308"; xdotool key Return
error_box() { xdotool search --onlyvisible --name '^PrismaKompas$' 2>/dev/null | grep -vx "$main" | head -n1; }
wait_for 30 eval '[ -n "$(error_box)" ]' || fail "no error report titled exactly 'PrismaKompas'"
[ "$(window_title "$(error_box)")" = "PrismaKompas" ] || fail "error report title '$(window_title "$(error_box)")'"
[ "$(a11y message --title PrismaKompas | tail -n1)" = "Floating point overflow." ] \
  || fail "the error report does not say 'Floating point overflow.'"
xdotool key Return
wait_for 20 eval '[ -z "$(error_box)" ]' || fail "the error report stayed"

kill "$pid"
echo "1 passed, 0 failed"
