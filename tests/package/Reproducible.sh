#!/usr/bin/env bash
# Debian's reprotest builds the source package once more, with the build folder, the time (400
# days later, through faketime; left to itself reprotest leaves the time alone every other run),
# umask, locale, time zone, file order in folders (disorderfs), home, kernel personality, address
# layout, host and domain name, search path and environment all changed, and compares its
# packages with those build-package made (the control build): they must be the same bytes. The
# differences, if any, are shown by diffoscope.
#   Reproducible.sh PACKAGE_DIR WORK_DIR
# Not varied: the user and group (that needs other users and sudo rules), and the number of
# processors (both builds use all of them: on a 2-core machine the other choice is one, which
# doubles the time of the build).
set -euo pipefail
dir=$(cd "$1" && pwd) work=$2
dsc=$(ls "$dir"/prismakompas_*.dsc 2>/dev/null | head -n1)
[ -n "$dsc" ] || { echo "FAIL: no .dsc in $dir (build-package makes it)"; exit 1; }
rm -rf "$work"
mkdir -p "$work/control/source-root"
# The control build's packages, laid out as reprotest keeps its own builds.
cp "$dir"/prismakompas_*.deb "$dir"/prismakompas-dbgsym_*.deb "$work/control/source-root/"
touch -d @0 "$work/control" "$work/control/source-root" "$work/control/source-root/"*.deb
export DEB_BUILD_OPTIONS="parallel=$(nproc)"
reprotest --verbose --min-cpus="$(nproc)" \
  --vary=-user_group --vary=locales.locale=ar_EG.UTF-8 --vary=time.faketimes=+400days+5hours \
  --control-build "$work/control" --store-dir "$work/store" \
  "$dsc" -- null >"$work.log" 2>&1 && code=0 || code=$?
# The variations the experiment got, and the verdict.
grep -E 'INFO:reprotest.build:|^Reproduction|^No differences|^However|WARNING|ERROR' "$work.log" || true
if [ $code -ne 0 ] || ! grep -q '^Reproduction successful' "$work.log"; then
  tail -n 80 "$work.log"
  cat "$work/store/"*.diffoscope.out 2>/dev/null | head -n 200 || true
  echo "FAIL: reprotest exit $code; the whole log is $work.log"
  exit 1
fi
cat "$work/store/SHA256SUMS" 2>/dev/null || true
