#!/usr/bin/env bash
# The source package built as Debian's build daemons build it: sbuild in unshare mode, in a clean
# bookworm chroot (scripts/debian-chroot's tarball) that holds only the essential packages and
# build-essential, so a build dependency that debian/control does not name fails the build. The
# chroot has no network during the build. Prints the end of sbuild's log (with "Status:
# successful") and the build's time.
#   CleanBuild.sh SOURCE_DIR OUT_DIR TARBALL
# OUT_DIR is emptied; it receives the source package, sbuild's log, the packages and the .changes.
set -euo pipefail
src=$1 out=$2 tarball=$3
[ -f "$tarball" ] || { echo "FAIL: no chroot tarball $tarball (scripts/debian-chroot makes it)"; exit 1; }
"$src/scripts/build-package" --source "$out" >/dev/null
out=$(cd "$out" && pwd)
dsc=$(ls "$out"/prismakompas_*.dsc)
export DEB_BUILD_OPTIONS="parallel=$(nproc)"
start=$(date +%s)
# No lintian, piuparts or autopkgtest here: make test runs lintian, and autopkgtest runs apart
# (tests/package/Autopkgtest.sh) on what this build makes.
"$(dirname "$0")/WithSubordinateIds.sh" \
  sbuild --dist=bookworm --chroot-mode=unshare --chroot="$tarball" --build-dir="$out" \
    --no-run-lintian --no-run-piuparts --no-run-autopkgtest --no-source-only-changes \
    --verbose "$dsc" >"$out/sbuild.out" 2>&1 && code=0 || code=$?
seconds=$(( $(date +%s) - start ))
[ $code -ne 77 ] || exit 77
# sbuild's log, through the link it makes without the time in its name.
log=$out/$(basename "$dsc" .dsc)_$(dpkg --print-architecture).build
[ -e "$log" ] || log=$out/sbuild.out
tail -n 14 "$log"
echo "sbuild: exit $code after ${seconds} s (log $log)"
if [ $code -ne 0 ] || ! grep -q '^Status: successful' "$log"; then
  grep -E '^(E:|dpkg-checkbuilddeps|CMake Error|.*error:)' "$log" | head -n 40 || true
  echo "FAIL: sbuild did not build the source package in a clean chroot"
  exit 1
fi
