#!/usr/bin/env bash
# Screenshots of the splash, the calculator window and the information window on a desktop with
# openbox, at the given dpi and screen size (default 1280x1024, named without it), into
# OUTPUT_FOLDER. A picture is
# taken once its window looks the same twice in a row; the splash, which lasts two seconds, is
# taken again in a new run of the program if it was gone before it could be taken.
#   Screenshots.sh PROGRAM OUTPUT_FOLDER DPI [WIDTHxHEIGHT]
set -euo pipefail
program=$1 out=$2 dpi=$3 size=${4:-1280x1024}
mkdir -p "$out"
. "$(dirname "$0")/desktop-session.sh"
start_desktop --dpi "$dpi" --size "$size"
name=${dpi}dpi${4:+-$4}

# The splash lasts two seconds: it is taken while the program is stopped, so that it cannot go
# between the look and the picture; a picture of one colour is one taken before the splash
# painted, and is taken again.
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
splash_taken=0
for attempt in 1 2 3; do
  LC_ALL=nl_NL.UTF-8 "$program" &
  pid=$!
  splash=$(wait_window '^Intro$' 60) || fail "no splash"
  while [ $splash_taken -eq 0 ]; do
    kill -STOP $pid
    mapped "$splash" && screenshot "$splash" "$out/splash-$name.png" 2>/dev/null && shown=1 || shown=0
    kill -CONT $pid
    [ $shown -eq 1 ] || break
    [ "$(identify -format %k "$out/splash-$name.png")" -gt 1 ] && splash_taken=1
  done
  main=$(wait_window '^PrismaKompas$' 60) || fail "no calculator window"
  [ $splash_taken -eq 1 ] && break
  kill $pid; wait $pid 2>/dev/null || true
done
[ $splash_taken -eq 1 ] || fail "the splash was gone each time before it could be taken"

wait_framed "$main" || fail "openbox did not frame the calculator window"
a11y window PrismaKompas
wait_painted "$main" || fail "the calculator window did not settle"
screenshot "$main" "$out/main-$name.png"

# The information window, through Info > PrismaKompas.
focus_window "$main"
xdotool key alt+i
a11y menu Info >/dev/null || fail "the Info menu did not open"
xdotool key p
about=$(wait_window '^Info PrismaKompas$' 60) || fail "no information window"
wait_framed "$about" || fail "openbox did not frame the information window"
wait_painted "$about" || fail "the information window did not settle"
screenshot "$about" "$out/about-$name.png"
for f in splash main about; do [ -s "$out/$f-$name.png" ] || fail "$f-$name.png missing"; done
echo "1 passed, 0 failed"
