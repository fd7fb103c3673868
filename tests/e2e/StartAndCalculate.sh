#!/usr/bin/env bash
# The real program under a real X server, started as a user would: the splash maps and unmaps
# after about two seconds, the calculator window maps centred, a prescription typed with real key
# events gives the worked example's result, and the menu's "Afsluiten" ends the process with 0.
#   StartAndCalculate.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail
program=$1 out=$2
mkdir -p "$out"
. "$(dirname "$0")/xvfb-session.sh"
start_xvfb 96

report=$out/results.txt
: > "$report"
LC_ALL=nl_NL.UTF-8 PRISMAKOMPAS_TEST_REPORT_FD=3 "$program" 3>"$report" &
pid=$!
started=$(date +%s%N)

wait_window '^Intro$' 30 >/dev/null || fail "the splash did not map"
main=$(wait_window '^PrismaKompas$' 30) || fail "the calculator window did not map"
shown=$(( ($(date +%s%N) - started) / 1000000 ))
[ -z "$(xdotool search --onlyvisible --name '^Intro$' 2>/dev/null)" ] || fail "the splash is still mapped"
# Never before the splash's two seconds; the upper bound only catches a splash that never ends
# (a busy machine may take several seconds more).
[ $shown -ge 1900 ] && [ $shown -le 25000 ] || fail "calculator window after ${shown} ms, not about 2 s"
echo "calculator window mapped ${shown} ms after start"

eval "$(xdotool getwindowgeometry --shell "$main")"
[ $(( X - (1024 - WIDTH) / 2 )) -ge -1 ] && [ $(( X - (1024 - WIDTH) / 2 )) -le 1 ] || fail "not centred horizontally: x=$X w=$WIDTH"
[ $(( Y - (768 - HEIGHT) / 2 )) -ge -2 ] && [ $(( Y - (768 - HEIGHT) / 2 )) -le 2 ] || fail "not centred vertically: y=$Y h=$HEIGHT"

# Focus starts on the first kind; Tab leads through the prescription fields.
xdotool mousemove --sync $((X + 10)) $((Y + HEIGHT - 40))
focus_window "$main"
type_field() { xdotool key --delay 20 ctrl+a; xdotool type --delay 20 -- "$1"; }
xdotool key Tab;  type_field "2,00"      # sphere OD
xdotool key Tab Tab Tab; type_field "2,50"  # addition OD
xdotool key Tab;  type_field "-1,00"     # sphere OS
xdotool key Tab Tab Tab; type_field "2,50"  # addition OS
xdotool key Tab;  type_field "10"        # reading depth
xdotool key Return
wait_for 30 test -s "$report" || fail "no result was shown"
import -window root "$out/main-filled-96dpi.png" 2>/dev/null || true
expected='0,0|base up|3,0|base up|Geen commentaar'
[ "$(head -n1 "$report")" = "$expected" ] || fail "result '$(cat "$report")', expected '$expected'"
echo "result: $(head -n1 "$report")"

# Programma > Afsluiten with the access keys.
open_menu $pid alt+p
xdotool key a
pk_ended() { ! kill -0 $pid 2>/dev/null; }
wait_for 30 pk_ended || fail "the program did not end after Afsluiten"
wait $pid && code=0 || code=$?
[ $code -eq 0 ] || fail "exit code $code"
echo "1 passed, 0 failed"
