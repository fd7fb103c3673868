#!/usr/bin/env bash
# The real program on a desktop with a window manager, started as a user would and read as a
# screen reader reads it: the splash maps and unmaps after at least two seconds, the calculator
# window maps centred on the screen, every field and result has a name and a content to speak,
# a prescription typed with real key events gives the worked example's result, and the menu's
# "Afsluiten" ends the process with 0.
#   StartAndCalculate.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail
program=$1 out=$2
mkdir -p "$out"
. "$(dirname "$0")/desktop-session.sh"
start_desktop --dpi 96

LC_ALL=nl_NL.UTF-8 "$program" &
pid=$!
started=$(date +%s%N)

wait_window '^Intro$' 60 >/dev/null || fail "the splash did not map"
main=$(wait_window '^PrismaKompas$' 60) || fail "the calculator window did not map"
shown=$(( ($(date +%s%N) - started) / 1000000 ))
wait_no_window '^Intro$' 60 || fail "the splash is still mapped beside the calculator window"
# The splash holds for two seconds from its own start; the process started before it.
[ $shown -ge 1900 ] || fail "calculator window after ${shown} ms, before the splash's two seconds"
echo "calculator window mapped ${shown} ms after start"

# Centred on the screen: the outer frame's middle within the title bar's height of the screen's.
wait_framed "$main" || fail "openbox did not frame the window"
read -r x y w h <<<"$(outer_geometry "$main")"
read -r wx wy ww wh <<<"$(work_area)"
read -r _ _ top _ <<<"$(frame_extents "$main")"
dx=$(( x + w / 2 - (wx + ww / 2) )) dy=$(( y + h / 2 - (wy + wh / 2) ))
[ ${dx#-} -le 1 ] || fail "not centred horizontally: outer x=$x w=$w in $ww"
[ ${dy#-} -le "$top" ] || fail "not centred vertically: outer y=$y h=$h in $wh"

# Every field and every result has a name and a content that a screen reader speaks.
spoken=("Sferische sterkte OD" "Cylinder sterkte OD" "As OD" "Additie OD"
        "Sferische sterkte OS" "Cylinder sterkte OS" "As OS" "Additie OS"
        "Aftstand leeshoogte - optisch centrum"
        "Slab-off OD" "Basis OD" "Slab-off OS" "Basis OS" "Commentaar")
a11y speakable "${spoken[@]}" || fail "a field or result a screen reader cannot speak"

# Focus starts on the first kind; Tab leads through the prescription fields.
focus_window "$main"
a11y focused "Standaard slab-off" || fail "the first kind does not have the focus"
type_field() { xdotool key --delay 20 ctrl+a; xdotool type --delay 20 -- "$1"; }
xdotool key Tab;  type_field "2,00"         # sphere OD
xdotool key Tab Tab Tab; type_field "2,50"  # addition OD
xdotool key Tab;  type_field "-1,00"        # sphere OS
xdotool key Tab Tab Tab; type_field "2,50"  # addition OS
xdotool key Tab;  type_field "10"           # reading depth
a11y wait "Sferische sterkte OD=2,00" "Additie OD=2,50" "Sferische sterkte OS=-1,00" \
  "Additie OS=2,50" "Aftstand leeshoogte - optisch centrum=10" \
  || fail "the typed prescription did not reach its fields"
# Typing greys the result: it no longer answers the prescription.
a11y wait --dimmed "Commentaar=Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig" \
  || fail "the old result is not greyed"
xdotool key Return
a11y wait --enabled "Slab-off OD=0,0" "Basis OD=base up" "Slab-off OS=3,0" "Basis OS=base up" \
  "Commentaar=Geen commentaar" || fail "wrong result after Enter"
screenshot "$main" "$out/main-filled-96dpi.png"
echo "result: $(a11y read "Slab-off OD" "Basis OD" "Slab-off OS" "Basis OS" Commentaar | paste -sd'|')"

# Programma > Afsluiten with the access keys.
xdotool key alt+p
a11y menu Programma >/dev/null || fail "the Programma menu did not open"
xdotool key a
wait_exit $pid 60 && code=0 || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
echo "1 passed, 0 failed"
