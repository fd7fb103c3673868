#!/usr/bin/env bash
# The desktop integration files validate, and the .deb holds the program, its documents, the link,
# the desktop entry, the icons and the metainfo, with its dependencies; lintian finds no error and
# no warning; the version is the same in the package, the changelog, the metainfo and the manual
# page; the program is stripped and its symbols are kept in the build folder. Unpacked into a
# temporary root, the program started through the link opens its document from beside the real
# binary.
#   CheckPackage.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
passed=0 failed=0
ok() { passed=$((passed+1)); }
bad() { echo "FAIL: $*"; failed=$((failed+1)); }

desktop-file-validate "$src/res/example.brennomar.PrismaKompas.desktop" && ok || bad "desktop entry"
metainfo=$build/res/example.brennomar.PrismaKompas.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null && ok \
  || { appstreamcli validate --no-net --pedantic "$metainfo" || true; bad "metainfo"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null) || { bad "cpack"; echo "$passed passed, $failed failed"; exit 1; }
deb=$(ls "$work"/pkg/*.deb | head -n1)
files=$(dpkg-deb -c "$deb")

# lintian: errors (E:) and warnings (W:) fail; the other lines are shown for the record.
lint=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$lint" ] || printf 'lintian:\n%s\n' "$lint"
grep -qE '^[EW]: ' <<<"$lint" && bad "lintian reports errors or warnings" || ok
for f in ./usr/lib/prismakompas/prismakompas ./usr/lib/prismakompas/slab_off.pdf \
         "./usr/lib/prismakompas/Richtlijnen onderzoek Slab off.pdf" ./usr/lib/prismakompas/aniseikonie.pdf \
         ./usr/share/applications/example.brennomar.PrismaKompas.desktop \
         ./usr/share/metainfo/example.brennomar.PrismaKompas.metainfo.xml \
         ./usr/share/icons/hicolor/32x32/apps/prismakompas.png ./usr/share/icons/hicolor/256x256/apps/prismakompas.png \
         ./usr/share/man/man1/prismakompas.1.gz ./usr/share/doc/prismakompas/copyright \
         ./usr/share/doc/prismakompas/changelog.gz; do
  grep -qF -- "$f" <<<"$files" && ok || bad "package lacks $f"
done
grep -qE -- './usr/bin/prismakompas -> ../lib/prismakompas/prismakompas' <<<"$files" && ok || bad "no /usr/bin link"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6printsupport6 xdg-utils; do
  grep -q "$d" <<<"$depends" && ok || bad "Depends lacks $d: $depends"
done

dpkg-deb -x "$deb" "$work/root"

# One version everywhere.
version=$(dpkg-deb -f "$deb" Version)
r=$work/root/usr/share
declare -A versions=(
  [changelog]=$(zcat "$r/doc/prismakompas/changelog.gz" | dpkg-parsechangelog -l - -S Version)
  [metainfo]=$(grep -oP '<release version="\K[^"]+' "$r/metainfo/example.brennomar.PrismaKompas.metainfo.xml" | head -n1)
  [manual]=$(zcat "$r/man/man1/prismakompas.1.gz" | grep -oP '^\.TH .*"PrismaKompas \K[^"]+')
)
for place in "${!versions[@]}"; do
  [ "${versions[$place]}" = "$version" ] && ok || bad "version in the $place is '${versions[$place]}', the package's is '$version'"
done

# The program is stripped; its symbols are in the build folder, with the same build id.
binary=$work/root/usr/lib/prismakompas/prismakompas
file "$binary" | grep -q ', stripped' && ok || bad "the program is not stripped: $(file -b "$binary")"
build_id() { readelf -n "$1" | awk '/Build ID:/ {print $3}'; }
id=$(build_id "$binary")
if [ -n "$id" ] && [ "$(build_id "$build/prismakompas.debug")" = "$id" ] \
   && readelf -S "$build/prismakompas.debug" | grep -q '\.debug_info'; then ok
else bad "no symbols for build id '$id' in $build/prismakompas.debug"; fi

# Through the link, the program maps its window and opens its document from beside the real
# binary (an end-to-end test on a desktop of its own).
/usr/bin/python3 -m pytest -p no:cacheprovider -c "$src/tests/e2e/pytest.ini" --rootdir "$src/tests/e2e" \
  "$src/tests/e2e/test_installed_program.py" --program "$work/root/usr/bin/prismakompas" \
  && ok || bad "the installed program's window or its document"
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
