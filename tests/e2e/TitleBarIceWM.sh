#!/usr/bin/env bash
# The calculator window's title bar under a second window manager, IceWM, which draws its
# buttons from what the window allows: system menu, minimise and close, but no maximise (the
# information window, which can be resized, has one). Its frame's buttons are X windows named
# after them, so they are read from the window tree. Skipped (exit 77) without IceWM.
#   TitleBarIceWM.sh PROGRAM
set -euo pipefail
program=$1
command -v icewm >/dev/null || { echo "skipped: icewm is not installed"; exit 77; }
. "$(dirname "$0")/xvfb-session.sh"
start_xvfb 96 1280x1024
icewm >"$TMPDIR/icewm.log" 2>&1 &
icewm_pid=$!
on_exit "kill $icewm_pid; wait $icewm_pid"
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 60 wm_ready || fail "IceWM did not start: $(tail -n 3 "$TMPDIR/icewm.log")"

# The names of the buttons in the title bar of the frame around WINDOW.
title_buttons() {
  local window=$1 root parent
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  while parent=$(xwininfo -id "$window" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p');
        [ -n "$parent" ] && [ "$parent" != "$root" ]; do
    window=$parent
  done
  # The lines below "TitleBar" that are indented deeper than it are its buttons.
  xwininfo -id "$window" -tree | awk '
    match($0, /^ */) && inside && RLENGTH > depth { if ($1 ~ /^0x/) print $2; next }
    { inside = 0 }
    /"TitleBar"/ { inside = 1; match($0, /^ */); depth = RLENGTH }' | tr -d '":'
}

LC_ALL=nl_NL.UTF-8 "$program" &
pid=$!
main=$(wait_window '^PrismaKompas$' 60) || fail "the calculator window did not map"
wait_for 30 eval '[ -n "$(title_buttons "$main")" ]' || fail "no title bar around the calculator window"
buttons=$(title_buttons "$main" | sort | paste -sd' ')
echo "calculator title bar: $buttons"
for b in SysMenu Minimize Close; do grep -qw "$b" <<<"$buttons" || fail "no $b button: $buttons"; done
grep -qw Maximize <<<"$buttons" && fail "the calculator window has a maximise button: $buttons"

focus_window "$main"
open_menu $pid alt+i
xdotool key p
about=$(wait_window '^Info PrismaKompas$' 30) || fail "the information window did not map"
wait_for 30 eval 'title_buttons "$about" | grep -qw Maximize' \
  || fail "the resizable information window has no maximise button: $(title_buttons "$about" | paste -sd' ')"
kill "$pid"
echo "1 passed, 0 failed"
