#!/usr/bin/env bash
# The start of the real program as a user meets it on an X server without a window manager,
# watched by an X client that records the windows coming and going (pk_xevents):
#   - without a display, or with one where no server answers: one line naming the display and
#     saying that a graphical desktop is needed, exit code 1;
#   - the splash is centred on the screen, has the keyboard, and Delete (which types U+007F)
#     leaves it up for its two seconds;
#   - the splash is unmapped and destroyed before any other window maps; the next window to map
#     is the calculator window, already titled "PrismaKompas".
#   StartupWithoutWindowManager.sh PROGRAM XEVENTS
set -euo pipefail
program=$1 xevents=$2
. "$(dirname "$0")/xvfb-session.sh"

# No display at all, then a display where no server listens.
dead=":64999"
[ ! -e /tmp/.X11-unix/X${dead#:} ] || fail "display $dead unexpectedly has a server socket"
for display in "" "$dead"; do
  code=0
  if [ -z "$display" ]; then
    message=$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$program" 2>&1) || code=$?
    named="DISPLAY"
  else
    message=$(DISPLAY=$display QT_QPA_PLATFORM=xcb "$program" 2>&1) || code=$?
    named="\"$display\""
  fi
  [ $code -eq 1 ] || fail "display '$display': exit code $code, not 1 (output: $message)"
  [ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || fail "display '$display': not one line: $message"
  case $message in *"$named"*grafisch\ bureaublad*) ;; *) fail "display '$display': unclear message: $message" ;; esac
  echo "display '$display': exit 1, $message"
done

start_xvfb 96 1280x1024
events=$(mktemp)
"$xevents" 120 PrismaKompas >"$events" &
recorder=$!
has_ready() { grep -q '^ready$' "$events"; }
wait_for 30 has_ready || fail "the event recorder did not start"

LANG=nl_NL.UTF-8 QT_QPA_PLATFORM=xcb "$program" &
pid=$!
on_exit "kill $pid"

splash=$(wait_window '^Intro$' 30) || fail "the splash did not map"
eval "$(xdotool getwindowgeometry --shell "$splash")"
[ "$WIDTH" -eq 347 ] && [ "$HEIGHT" -eq 418 ] || fail "splash is ${WIDTH}x${HEIGHT}"
[ $(( X - (1280 - 347) / 2 )) -ge -1 ] && [ $(( X - (1280 - 347) / 2 )) -le 1 ] \
  && [ $(( Y - (1024 - 418) / 2 )) -ge -1 ] && [ $(( Y - (1024 - 418) / 2 )) -le 1 ] \
  || fail "splash at ($X,$Y), not centred on the 1280x1024 screen"
echo "splash at ($X,$Y), centred"

splash_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((splash))" ]; }
wait_for 30 splash_has_focus || fail "the splash never had the keyboard"
xdotool key Delete

recorder_done() { ! kill -0 $recorder 2>/dev/null; }
wait_for 60 recorder_done || fail "the calculator window did not map"
wait $recorder || fail "the recorder saw no calculator window: $(cat "$events")"

# Lines: MILLISECONDS KIND WINDOW NAME
id=$(printf '0x%08x' "$splash")
at() { awk -v k="$1" -v w="$2" '$2 == k && $3 == w { print int($1); exit }' "$events"; }
mapped=$(at map "$id") unmapped=$(at unmap "$id") destroyed=$(at destroy "$id")
main_line=$(awk '$2 == "map" && $3 != "'"$id"'"' "$events" | head -n1)
main_at=$(echo "$main_line" | awk '{ print int($1) }')
[ -n "$mapped" ] && [ -n "$unmapped" ] && [ -n "$destroyed" ] || fail "splash events missing: $(cat "$events")"
[ "$(echo "$main_line" | cut -d' ' -f4-)" = "PrismaKompas" ] \
  || fail "the first window after the splash is not the titled calculator window: $main_line"
# Delete typed nothing, so the splash stayed its two seconds (a busy machine only lengthens them;
# the margin absorbs the recorder's own delays).
[ $((unmapped - mapped)) -ge 1500 ] || fail "the splash went after $((unmapped - mapped)) ms: Delete ended it"
[ "$mapped" -le "$unmapped" ] && [ "$unmapped" -le "$destroyed" ] && [ "$destroyed" -le "$main_at" ] \
  || fail "order: splash mapped $mapped, unmapped $unmapped, destroyed $destroyed, calculator mapped $main_at"
echo "splash mapped at $mapped ms, unmapped at $unmapped, destroyed at $destroyed; calculator window mapped at $main_at"
echo "1 passed, 0 failed"
