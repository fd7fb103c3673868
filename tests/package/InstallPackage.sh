#!/usr/bin/env bash
# The package on this machine: apt installs it with its symbols package; the program, its
# documents, the desktop entry, the manual page and the symbols for the installed program are
# where a user and a debugger look for them; on a desktop of its own the installed program starts,
# shows its window and opens its document from beside itself through the desktop's registered
# viewer (tests/e2e/test_installed_package.py); after apt purge no file of either package is left.
# Needs root (or sudo without a password): skipped otherwise.
#   InstallPackage.sh SOURCE_DIR PACKAGE_DIR PYTHON
set -euo pipefail
src=$1 dir=$2 python=$3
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

for f in /usr/bin/prismakompas /usr/lib/prismakompas/prismakompas /usr/lib/prismakompas/slab_off.pdf \
         /usr/share/applications/example.brennomar.PrismaKompas.desktop \
         /usr/share/icons/hicolor/256x256/apps/prismakompas.png; do
  [ -e "$f" ] || bad "$f is not installed"
done
[ "$(readlink -f /usr/bin/prismakompas)" = /usr/lib/prismakompas/prismakompas ] \
  || bad "/usr/bin/prismakompas leads to $(readlink -f /usr/bin/prismakompas)"
# The desktop entry's command is the program on the path.
entry_command=$(sed -n 's/^Exec=//p' /usr/share/applications/example.brennomar.PrismaKompas.desktop)
[ "$(command -v "$entry_command")" = /usr/bin/prismakompas ] \
  || bad "the desktop entry's command '$entry_command' is not /usr/bin/prismakompas"
[ "$(man -w prismakompas 2>&1)" = /usr/share/man/man1/prismakompas.1.gz ] \
  || bad "man finds '$(man -w prismakompas 2>&1)'"
id=$(readelf -n /usr/lib/prismakompas/prismakompas | awk '/Build ID:/ {print $3}')
[ -f "/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] || bad "no installed symbols for build id '$id'"

# The window part, on the end-to-end tests' desktop fixtures.
"$python" -m pytest -p no:cacheprovider -c "$src/tests/e2e/pytest.ini" --rootdir "$src/tests/e2e" \
  "$src/tests/e2e/test_installed_package.py" --program /usr/bin/prismakompas \
  || bad "the installed program on a desktop (pytest, above)"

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
