#!/usr/bin/env bash
# What autopkgtest (debian/tests, tests/package/Autopkgtest.sh) cannot check, on this machine: apt
# installs the package with its symbols package, prismakompas-dbgsym, and the symbols of the
# installed program are where gdb looks for them (under its build id); after apt purge no file of
# either package is left. Needs root (or sudo without a password): skipped otherwise.
#   InstallPackage.sh PACKAGE_DIR
set -euo pipefail
dir=$1
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || { echo "SKIP: installing a package needs root or sudo without a password"; exit 77; }
  as_root=(sudo -n)
fi
deb=$(ls "$dir"/prismakompas_*.deb 2>/dev/null | head -n1)
dbgsym=$(ls "$dir"/prismakompas-dbgsym_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] && [ -n "$dbgsym" ] || { echo "FAIL: no .deb files in $dir (build-package makes them)"; exit 1; }
failed=0
bad() { echo "FAIL: $*"; failed=1; }

# Another apt run (install-deps, an unattended upgrade) holds the lock: wait for it.
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q)
purge() { "${apt[@]}" purge prismakompas prismakompas-dbgsym >/dev/null 2>&1 || true; }

trap purge EXIT
"${apt[@]}" install --no-install-recommends "$deb" "$dbgsym" >"$TMPDIR/apt-install.log" 2>&1 \
  || { cat "$TMPDIR/apt-install.log"; echo "FAIL: apt-get install"; exit 1; }
mapfile -t owned < <(dpkg-query -L prismakompas prismakompas-dbgsym | grep '^/' | grep -vx '/\.')

id=$(readelf -n /usr/lib/prismakompas/prismakompas | awk '/Build ID:/ {print $3}')
symbols=/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
if [ -n "$id" ] && [ -f "$symbols" ] && readelf -S "$symbols" 2>/dev/null | grep -q '\.debug_info'; then :
else bad "no installed symbols for the installed program's build id '$id'"; fi

# Purged, nothing of either package is left but folders other packages own.
"${apt[@]}" purge prismakompas prismakompas-dbgsym >"$TMPDIR/apt-purge.log" 2>&1 \
  || { cat "$TMPDIR/apt-purge.log"; echo "FAIL: apt-get purge"; exit 1; }
for f in "${owned[@]}"; do
  if [ -L "$f" ] || [ -f "$f" ]; then bad "$f is left after purge"
  elif [ -d "$f" ] && ! dpkg-query -S "$f" >/dev/null 2>&1; then bad "the folder $f is left after purge"; fi
done
[ "$(dpkg-query -W -f='${db:Status-Status}' prismakompas 2>/dev/null || echo not-installed)" = not-installed ] \
  || bad "dpkg still knows prismakompas: $(dpkg-query -W -f='${db:Status-Status}' prismakompas)"
[ $failed -eq 0 ]
