#!/usr/bin/env bash
# Prints through a real CUPS with a cups-pdf queue as the default (3 copies → 3 PDF files), then
# with no default queue (the error text). Starts cupsd if none runs and stops the one it started,
# by its process id; removes the queue it added.
#   WithCups.sh TEST_PROGRAM
set -euo pipefail
test_program=$1
if [ "$(id -u)" -ne 0 ]; then echo "needs root to run cupsd; skipped"; echo "0 passed, 0 failed, 1 skipped"; exit 0; fi
started=""
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  mkdir -p /run/cups
  cupsd -f &
  started=$!
  for _ in $(seq 50); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.1; done
fi
queue=PKTEST
cleanup() {
  lpadmin -x $queue 2>/dev/null || true
  [ -n "$started" ] && kill "$started" 2>/dev/null && wait "$started" 2>/dev/null
  true
}
trap cleanup EXIT
previous_default=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
lpadmin -p $queue -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E 2>/dev/null
lpadmin -d $queue
export CUPS_PDF_OUT=$HOME/PDF
mkdir -p "$CUPS_PDF_OUT"
"$test_program" threeCopiesAreThreeJobs
sleep 1
for f in $(ls -t "$CUPS_PDF_OUT"/*.pdf | head -n 3); do
  pages=$(pdfinfo "$f" | sed -n 's/^Pages: *//p')
  [ "$pages" = 1 ] || { echo "FAIL: $f has $pages pages"; exit 1; }
done
echo "the three newest jobs are one page each"
lpadmin -x $queue
if [ -z "$previous_default" ] || [ "$previous_default" = "$queue" ]; then
  "$test_program" noDefaultQueue
else
  echo "another default printer ($previous_default) is set here; the no-default case is left out"
fi
