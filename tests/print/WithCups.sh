#!/usr/bin/env bash
# Prints through the machine's real CUPS with a cups-pdf queue.
#   WithCups.sh TEST_PROGRAM three_copies      the queue is the default: 3 copies give 3 one-page PDFs
#   WithCups.sh TEST_PROGRAM no_default_queue  no default queue: the error text
# Starts cupsd if none runs and stops the one it started, by its process id; removes the queue it
# added. Needs root (to run cupsd and add queues): otherwise it exits with 77, which ctest counts
# as skipped. ctest gives these tests the lock "cups", so no other test changes the queues meanwhile.
set -euo pipefail
test_program=$1 mode=$2
skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
wait_for() {
  local deadline=$(( $(date +%s%N) + $1 * 1000000000 ))
  shift
  until "$@"; do [ "$(date +%s%N)" -lt $deadline ] || return 1; sleep 0.1; done
}
[ "$(id -u)" -eq 0 ] || skip "needs root to run cupsd and add a queue"
command -v cupsd >/dev/null || skip "cupsd is not installed"

cupsd_runs() { lpstat -r 2>/dev/null | grep -q "is running"; }
started=""
queue=PKTEST$$
cleanup() {
  lpadmin -x "$queue" 2>/dev/null || true
  if [ -n "$started" ]; then kill "$started" 2>/dev/null; wait "$started" 2>/dev/null; fi
  true
}
trap cleanup EXIT
if ! cupsd_runs; then
  mkdir -p /run/cups
  cupsd -f &
  started=$!
  wait_for 60 cupsd_runs || fail "cupsd did not start"
fi
# Queues that an interrupted test left behind (named after a process that is gone) go first, so
# that none of them is taken for the machine's own default printer.
for stale in $(lpstat -p 2>/dev/null | awk '$1 == "printer" && $2 ~ /^PK(TEST|E2E)[0-9]+$/ { print $2 }'); do
  kill -0 "${stale//[!0-9]/}" 2>/dev/null || lpadmin -x "$stale"
done
previous_default=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')

case $mode in
three_copies)
  lpadmin -p "$queue" -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E
  lpadmin -d "$queue"
  # cups-pdf writes into the PDF folder of the job owner's home as the password file gives it.
  owner_home=$(getent passwd "$(id -un)" | cut -d: -f6)
  export CUPS_PDF_OUT=$owner_home/PDF
  mkdir -p "$CUPS_PDF_OUT"
  before=$(ls "$CUPS_PDF_OUT" | sort)
  "$test_program" threeCopiesAreThreeJobs
  new_files() { comm -13 <(printf '%s\n' "$before") <(ls "$CUPS_PDF_OUT" | sort) | grep '\.pdf$'; }
  # A file is complete once pdfinfo can read it.
  three_readable() {
    local f n=0
    while read -r f; do pdfinfo "$CUPS_PDF_OUT/$f" >/dev/null 2>&1 && n=$((n + 1)); done < <(new_files)
    [ $n -eq 3 ]
  }
  # ghostscript behind cups-pdf is slow on a busy machine
  wait_for 300 three_readable || fail "expected 3 new PDF files, got: $(new_files | tr '\n' ' ')"
  while read -r f; do
    pages=$(pdfinfo "$CUPS_PDF_OUT/$f" | sed -n 's/^Pages: *//p')
    [ "$pages" = 1 ] || fail "$f has $pages pages"
    rm -f "$CUPS_PDF_OUT/$f"
  done < <(new_files)
  echo "3 copies gave three one-page jobs"
  # Give the default back to the queue that had it.
  [ -n "$previous_default" ] && lpadmin -d "$previous_default"
  ;;
no_default_queue)
  [ -z "$previous_default" ] || skip "this machine has a default printer ($previous_default); it is left as it is"
  "$test_program" noDefaultQueue
  ;;
*) fail "unknown mode $mode" ;;
esac
echo "1 passed, 0 failed"
