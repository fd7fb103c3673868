#!/usr/bin/env bash
# Screenshots of the splash and the calculator window at the given dpi, into OUTPUT_FOLDER.
#   Screenshots.sh PROGRAM OUTPUT_FOLDER DPI
set -euo pipefail
program=$1 out=$2 dpi=$3
mkdir -p "$out"
. "$(dirname "$0")/xvfb-session.sh"
start_xvfb "$dpi"
LC_ALL=nl_NL.UTF-8 "$program" &
pid=$!
splash=$(wait_window '^Intro$' 30) || fail "no splash"
sleep 0.4
import -window root -crop "$(xdotool getwindowgeometry --shell "$splash" | awk -F= '/WIDTH/{w=$2}/HEIGHT/{h=$2}/^X/{x=$2}/^Y/{y=$2}END{print w"x"h"+"x"+"y}')" "$out/splash-${dpi}dpi.png"
main=$(wait_window '^PrismaKompas$' 30) || fail "no calculator window"
sleep 0.5
import -window root -crop "$(xdotool getwindowgeometry --shell "$main" | awk -F= '/WIDTH/{w=$2}/HEIGHT/{h=$2}/^X/{x=$2}/^Y/{y=$2}END{print w"x"h"+"x"+"y}')" "$out/main-${dpi}dpi.png"
# The information window, through Info > PrismaKompas.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --sync $((X + 10)) $((Y + HEIGHT - 40))
focus_window "$main"
open_menu $pid alt+i; xdotool key p
about=$(wait_window '^Info PrismaKompas$' 30) || fail "no information window"
sleep 0.4
import -window root -crop "$(xdotool getwindowgeometry --shell "$about" | awk -F= '/WIDTH/{w=$2}/HEIGHT/{h=$2}/^X/{x=$2}/^Y/{y=$2}END{print w"x"h"+"x"+"y}')" "$out/about-${dpi}dpi.png"
kill $pid
wait $pid 2>/dev/null || true
for f in splash main about; do [ -s "$out/$f-${dpi}dpi.png" ] || fail "$f-${dpi}dpi.png missing"; done
echo "1 passed, 0 failed"
