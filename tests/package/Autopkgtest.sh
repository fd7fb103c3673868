#!/usr/bin/env bash
# debian/tests (autopkgtest) run against the packages CleanBuild.sh made, installed in a clean
# bookworm chroot (unshare mode, the same tarball) with their Depends and the tests' own, no
# Recommends: the installed files, and the installed program on a desktop of the test's own.
# Prints autopkgtest's summary and its time.
#   Autopkgtest.sh OUT_DIR TARBALL
set -euo pipefail
out=$(cd "$1" && pwd) tarball=$2
changes=$(ls "$out"/prismakompas_*_"$(dpkg --print-architecture)".changes 2>/dev/null | head -n1)
dsc=$(ls "$out"/prismakompas_*.dsc 2>/dev/null | head -n1)
[ -n "$changes" ] && [ -n "$dsc" ] || { echo "FAIL: no .changes and .dsc in $out (CleanBuild.sh makes them)"; exit 1; }
rm -rf "$out/autopkgtest"
start=$(date +%s)
# The packages of the .changes, tested with the tests of the source package beside it. The
# tarball has no package lists: --apt-upgrade fetches them (and brings the chroot up to date).
"$(dirname "$0")/WithSubordinateIds.sh" \
  autopkgtest --apt-upgrade --output-dir "$out/autopkgtest" "$changes" "$dsc" \
    -- unshare --tarball "$tarball" --release bookworm >/dev/null 2>"$out/autopkgtest.err" && code=0 || code=$?
seconds=$(( $(date +%s) - start ))
# autopkgtest's whole log is in its output folder; its own errors (before it has one) beside it.
log=$out/autopkgtest/log
[ -f "$log" ] || log=$out/autopkgtest.err
if [ $code -ne 0 ] && [ $code -ne 2 ]; then
  tail -n 120 "$log"
fi
echo "autopkgtest summary:"
cat "$out/autopkgtest/summary" 2>/dev/null || echo "(none)"
echo "autopkgtest: exit $code after ${seconds} s (log $log)"
# 0: all passed; 2: some were skipped, none failed; 77: no subordinate ids (WithSubordinateIds.sh).
[ $code -ne 77 ] || exit 77
[ $code -eq 0 ] || [ $code -eq 2 ] || { echo "FAIL: autopkgtest"; exit 1; }
