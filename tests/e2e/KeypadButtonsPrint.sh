#!/usr/bin/env bash
# The keyboard and the printer as an optician meets them on a desktop: the keypad's decimal key
# types the Dutch decimal comma, Enter on a focused push button presses it, and Print with a
# greyed result first calculates, so the page shows the prescription on screen with its own
# result. With root and CUPS the page goes to a cups-pdf queue made the default for the test
# (ctest gives this test the lock "cups"); otherwise the printing part is skipped (exit 77).
#   KeypadButtonsPrint.sh PROGRAM
set -euo pipefail
program=$1
. "$(dirname "$0")/desktop-session.sh"
start_desktop --dpi 96

LC_ALL=nl_NL.UTF-8 "$program" &
pid=$!
main=$(wait_window '^PrismaKompas$' 60) || fail "the calculator window did not map"
focus_window "$main"
a11y focused "Standaard slab-off" >/dev/null || fail "the first kind does not have the focus"

# The keypad: 3, the decimal key, 5 (xdotool picks the keypad's number level itself).
xdotool key Tab ctrl+a
xdotool key KP_3 KP_Decimal KP_5
a11y wait "Sferische sterkte OD=3,5" || fail "the keypad did not type 3,5"

# Enter on "Brilrecept wissen" (the tenth stop after the first kind) clears the prescription.
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab
a11y focused "Brilrecept wissen" >/dev/null || fail "Brilrecept wissen does not have the focus"
xdotool key Return
a11y wait "Sferische sterkte OD=0" || fail "Enter on Brilrecept wissen did not clear the fields"
# Enter on "Slab-off berekenen" calculates: the greyed result comes back.
a11y wait --dimmed "Commentaar=Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig" \
  || fail "the result is not greyed after clearing"
xdotool key Tab
a11y focused "Slab-off berekenen" >/dev/null || fail "Slab-off berekenen does not have the focus"
xdotool key Return
a11y wait --enabled "Slab-off OD=0,0" "Slab-off OS=0,0" || fail "Enter on Slab-off berekenen did not calculate"

# Printing needs a CUPS queue of our own.
if [ "$(id -u)" -ne 0 ] || ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
  kill "$pid"; echo "skipped: printing needs root and CUPS"; exit 77
fi
cupsd_runs() { lpstat -r 2>/dev/null | grep -q "is running"; }
if ! cupsd_runs; then
  mkdir -p /run/cups
  cupsd -f &
  cupsd_pid=$!
  on_exit "kill $cupsd_pid; wait $cupsd_pid"
  wait_for 60 cupsd_runs || fail "cupsd did not start"
fi
previous_default=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
queue=PKE2E$$
lpadmin -p "$queue" -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E
on_exit "lpadmin -x $queue"
lpadmin -d "$queue"
[ -n "$previous_default" ] && on_exit "lpadmin -d '$previous_default'"
pdf_folder=$(getent passwd "$(id -un)" | cut -d: -f6)/PDF
mkdir -p "$pdf_folder"

# A prescription typed after the last calculation greys the result; Print calculates first.
focus_window "$main"
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
  shift+Tab shift+Tab
a11y focused "Sferische sterkte OD" >/dev/null || fail "the sphere OD field does not have the focus"
xdotool key ctrl+a; xdotool type -- "3"
a11y wait --dimmed "Slab-off OS=0,0" || fail "typing did not grey the result"
open_menu $pid alt+p
xdotool key p
dialog=$(wait_window '^Afdrukken$' 60) || fail "no print dialog (in Dutch: Afdrukken)"
# Behind the dialog the new result stands, drawn normally.
a11y wait --enabled "Slab-off OS=3,0" "Commentaar=Geen commentaar" \
  || fail "the result was not calculated before the print dialog"
focus_window "$dialog"
xdotool key Return
# Other programs on this machine may print to PDF files too: the page is the file that carries
# the number of the job our own queue completed.
our_job() { lpstat -W completed -o "$queue" 2>/dev/null | sed -n "s/^$queue-\([0-9]*\) .*/\1/p" | head -n1; }
wait_for 90 eval '[ -n "$(our_job)" ]' || fail "the queue completed no job"
job=$(our_job)
our_page() { ls "$pdf_folder" | grep -E "[-_]job_$job\.pdf$" | head -n1; }
one_readable() { local f; f=$(our_page); [ -n "$f" ] && pdfinfo "$pdf_folder/$f" >/dev/null 2>&1; }
wait_for 90 one_readable || fail "no PDF of job $job in $pdf_folder"
page=$(our_page)
on_exit "rm -f '$pdf_folder/$page'"
# The queue rasterises the page, so it is read as a picture at 96 dpi: the window's client area
# from the page's corner. The comment line (120,448 in the window) must hold the new, short
# "Geen commentaar" in black, not the old, long comment, nor greyed text.
pdftoppm -r 96 -png -singlefile "$pdf_folder/$page" "$DESKTOP_TMP/page"
comment="-crop 340x18+115+445 +repage -colorspace gray"
extent=$(convert "$DESKTOP_TMP/page.png" $comment -threshold 60% -negate -format "%@" info:)
darkest=$(convert "$DESKTOP_TMP/page.png" $comment -format "%[fx:round(minima*100)]" info:)
width=${extent%%x*}
[ "$width" -gt 40 ] && [ "$width" -lt 150 ] || fail "the printed comment is $width pixels wide, not 'Geen commentaar'"
[ "$darkest" -lt 30 ] || fail "the printed comment is greyed (darkest ${darkest} %)"

# Not a number: the input message, and no print dialog.
focus_window "$main"
a11y focused "Sferische sterkte OD" >/dev/null 2>&1 || true
xdotool key ctrl+a; xdotool type -- "3.5"
open_menu $pid alt+p
xdotool key p
wait_window '^Information$' 30 >/dev/null || fail "no input message before printing"
a11y message --title Information | grep -q "^Het brilrecept bevat" || fail "not the input message"
[ -z "$(xdotool search --onlyvisible --name '^Afdrukken$' 2>/dev/null)" ] || fail "the print dialog opened"
xdotool key Return
wait_no_window '^Information$' 20 || fail "the input message stayed"
a11y wait --dimmed "Commentaar=Geen commentaar" || fail "the result is not greyed after the message"
# Print ended there: no dialog follows the message.
focus_window "$main"
a11y focused "Sferische sterkte OD" >/dev/null || fail "the calculator window did not get the focus back"
[ -z "$(xdotool search --onlyvisible --name '^Afdrukken$' 2>/dev/null)" ] || fail "the print dialog opened"

kill "$pid"
echo "1 passed, 0 failed"
