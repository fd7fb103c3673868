#!/usr/bin/env bash
# The program writes no file: with a home folder and working folder it cannot write to, a whole
# session under Xvfb still computes, opens a document through a registered viewer and quits with 0.
# As root the program runs as "nobody" (root could write anyway); otherwise the folders are made
# read-only for the user.
#   ReadOnlyHome.sh PROGRAM
set -euo pipefail
program=$1
. "$(dirname "$0")/xvfb-session.sh"
start_xvfb 96

work=$(mktemp -d)
chmod 755 "$work"
on_exit "rm -rf '$work'"
home=$work/home out=$work/out
mkdir -p "$home/data/applications" "$home/config" "$out"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" > "%s/opened.txt"\n' "$out" > "$work/recorder"
chmod 755 "$work/recorder"
printf '[Desktop Entry]\nType=Application\nName=Fake\nExec=%s %%u\nMimeType=application/pdf;\n' "$work/recorder" \
  > "$home/data/applications/fake.desktop"
printf '[Default Applications]\napplication/pdf=fake.desktop\n' > "$home/config/mimeapps.list"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$out"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod -R a-w "$home"
before=$(cd "$home" && find . -printf '%p %s %T@\n' | sort)

cd "$home"
HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
XDG_DATA_DIRS=/usr/share LC_ALL=nl_NL.UTF-8 PRISMAKOMPAS_TEST_REPORT_FD=3 \
  "${as_user[@]}" "$program" 3>"$out/results.txt" &
pid=$!
main=$(wait_window '^PrismaKompas$' 30) || fail "no calculator window"
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --sync $((X + 10)) $((Y + HEIGHT - 40))
focus_window "$main"
xdotool key Tab ctrl+a; xdotool type --delay 20 -- "2,5"; xdotool key Return
wait_for 30 test -s "$out/results.txt" || fail "no result was shown"
[ "$(head -n1 "$out/results.txt")" = "0,0|base up|2,5|base up|Geen commentaar" ] \
  || fail "result '$(cat "$out/results.txt")'"
open_menu $pid alt+d; xdotool key s
wait_for 30 test -s "$out/opened.txt" || fail "the viewer was not started"
[ "$(cat "$out/opened.txt" 2>/dev/null)" = "$(dirname "$(readlink -f "$program")")/slab_off.pdf" ] \
  || fail "the viewer got '$(cat "$out/opened.txt" 2>/dev/null)'"
open_menu $pid alt+p; xdotool key a
pk_ended() { ! kill -0 $pid 2>/dev/null; }
wait_for 30 pk_ended || fail "did not end after Afsluiten"
wait $pid && code=0 || code=$?
[ $code -eq 0 ] || fail "exit code $code"
after=$(cd "$home" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the home folder changed"
echo "1 passed, 0 failed"
