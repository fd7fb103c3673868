#!/usr/bin/env bash
# The program writes no file: with a home folder and working folder it cannot write to, a whole
# session on a desktop still computes, opens a document through a registered viewer and quits
# with 0. As root the program runs as "nobody" (root could write anyway); otherwise the folders
# are made read-only for the user.
#   ReadOnlyHome.sh PROGRAM
set -euo pipefail
program=$(readlink -f "$1")
. "$(dirname "$0")/desktop-session.sh"

work=$(mktemp -d)
chmod 755 "$work"
home=$work/home out=$work/out
mkdir -p "$home/data/applications" "$home/config" "$out"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" > "%s/opened.txt"\n' "$out" > "$work/recorder"
chmod 755 "$work/recorder"
printf '[Desktop Entry]\nType=Application\nName=Fake\nExec=%s %%u\nMimeType=application/pdf;\n' "$work/recorder" \
  > "$home/data/applications/fake.desktop"
printf '[Default Applications]\napplication/pdf=fake.desktop\n' > "$home/config/mimeapps.list"

if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$out"
  start_desktop --dpi 96 --user nobody
else
  start_desktop --dpi 96
fi
on_exit 'chmod -R u+w "$work"; rm -rf "$work"'
chmod -R a-w "$home"
before=$(cd "$home" && find . -printf '%p %s %T@\n' | sort)

cd "$home"
HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
XDG_DATA_DIRS=/usr/share LC_ALL=nl_NL.UTF-8 "${AS_USER[@]}" "$program" &
pid=$!
main=$(wait_window '^PrismaKompas$' 60) || fail "no calculator window"
focus_window "$main"
a11y focused "Standaard slab-off" || fail "the first kind does not have the focus"
xdotool key Tab ctrl+a; xdotool type --delay 20 -- "2,5"; xdotool key Return
a11y wait --enabled "Slab-off OD=0,0" "Basis OD=base up" "Slab-off OS=2,5" "Basis OS=base up" \
  "Commentaar=Geen commentaar" || fail "wrong result"
xdotool key alt+d
a11y menu Documentatie >/dev/null || fail "the Documentatie menu did not open"
xdotool key s
wait_for 60 test -s "$out/opened.txt" \
  || fail "the viewer was not started; message: $(a11y --timeout 1 message 2>&1 | tr '\n' ' ')"
[ "$(cat "$out/opened.txt")" = "$(dirname "$(readlink -f "$program")")/slab_off.pdf" ] \
  || fail "the viewer got '$(cat "$out/opened.txt")'"
xdotool key alt+p
a11y menu Programma >/dev/null || fail "the Programma menu did not open"
xdotool key a
wait_exit $pid 60 && code=0 || code=$?
[ $code -eq 0 ] || fail "exit code $code"
after=$(cd "$home" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the home folder changed"
echo "1 passed, 0 failed"
