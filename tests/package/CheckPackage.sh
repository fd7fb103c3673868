#!/usr/bin/env bash
# The packages that build-package made, checked without installing them: lintian finds nothing
# (pedantic and informational tags included) but what debian/*.lintian-overrides explains; the
# program is hardened and stripped, and prismakompas-dbgsym holds its symbols under its build id;
# the package holds every file in its place, with its dependencies each named once; one version
# everywhere; the desktop entry and the metainfo validate; the project's list of test tools names
# nothing that debian/control already names.
#   CheckPackage.sh SOURCE_DIR PACKAGE_DIR PROJECT_VERSION
set -euo pipefail
src=$1 dir=$2 project_version=$3
failed=0
bad() { echo "FAIL: $*"; failed=1; }

changes=$(ls "$dir"/prismakompas_*.changes 2>/dev/null | head -n1)
deb=$(ls "$dir"/prismakompas_*.deb 2>/dev/null | head -n1)
dbgsym=$(ls "$dir"/prismakompas-dbgsym_*.deb 2>/dev/null | head -n1)
[ -n "$changes" ] && [ -n "$deb" ] && [ -n "$dbgsym" ] \
  || { echo "FAIL: no .changes, .deb and -dbgsym .deb in $dir (build-package makes them)"; exit 1; }

# lintian on everything the build made (source, both packages, build information).
lint=$(lintian --pedantic -I -E --tag-display-limit 0 --fail-on error,warning,info,pedantic,experimental \
         "$changes" 2>&1) && lint_code=0 || lint_code=$?
lint=$(grep -v 'running with root privileges' <<<"$lint" || true)
printf 'lintian --pedantic -I -E %s: exit %s\n%s\n' "$(basename "$changes")" "$lint_code" "$lint"
[ $lint_code -eq 0 ] && ! grep -qE '^[EWIPX]: ' <<<"$lint" || bad "lintian reports tags"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -x "$dbgsym" "$work/dbg"
binary=$work/root/usr/lib/prismakompas/prismakompas

# Stripped, and the symbols in the -dbgsym package under the program's build id.
file "$binary" | grep -q ', stripped' || bad "the program is not stripped: $(file -b "$binary")"
id=$(readelf -n "$binary" | awk '/Build ID:/ {print $3}')
symbols=$work/dbg/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
if [ -n "$id" ] && [ -f "$symbols" ] && readelf -n "$symbols" 2>/dev/null | grep -q "Build ID: $id" \
   && readelf -S "$symbols" 2>/dev/null | grep -q '\.debug_info'; then :
else bad "prismakompas-dbgsym has no symbols for build id '$id'"; fi

# Debian's hardening, every feature: bookworm's five, and the two debian/rules adds (stack clash
# protection; control flow protection, CET, on amd64 only).
hardening=$(hardening-check "$binary" 2>&1 || true)
printf '%s\n' "$hardening"
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
               "Read-only relocations" "Immediate binding"; do
  grep -qE "^ $feature: yes" <<<"$hardening" || bad "hardening: $feature is not 'yes'"
done
# The two added ones, first as the compiler was asked: every compile unit of the program (the
# options GCC records in the symbols) has them.
arch=$(dpkg-deb -f "$deb" Architecture)
wanted=(-fstack-clash-protection)
[ "$arch" != amd64 ] || wanted+=(-fcf-protection)
producers=$(readelf --debug-dump=info "$symbols" 2>/dev/null | grep 'DW_AT_producer' || true)
[ -n "$producers" ] || bad "no compile units in the symbols"
for option in "${wanted[@]}"; do
  without=$(grep -vcE -- " $option(=full)?( |\$)" <<<"$producers" || true)
  [ "$without" -eq 0 ] || bad "$without of $(wc -l <<<"$producers") compile units are built without $option"
done
# Stack clash: hardening-check finds the probing loop only in a function with a stack frame of
# variable or very large size; the program has none, and the line says "unknown" – never "no".
grep -qE '^ Stack clash protection: (yes|unknown)' <<<"$hardening" || bad "hardening: stack clash protection"
# Control flow integrity: the compiled code marks its branch targets (endbr64). The linker marks
# the program (IBT, SHSTK) only when every object it links is marked, the C library's start files
# (Scrt1.o, crti.o, crtn.o) included; bookworm's are not, so "yes" is required only where they are.
if [ "$arch" = amd64 ]; then
  branch_targets=$(objdump -d --no-show-raw-insn "$binary" | grep -cw endbr64 || true)
  [ "$branch_targets" -gt 0 ] || bad "no endbr64 in the program"
  crt_marked=1
  for o in Scrt1.o crti.o crtn.o; do
    readelf -n "$(gcc -print-file-name=$o)" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK' || crt_marked=0
  done
  if [ $crt_marked -eq 1 ]; then
    grep -qE '^ Control flow integrity: yes' <<<"$hardening" || bad "hardening: control flow integrity is not 'yes'"
  else
    echo "(control flow integrity: this system's C library start files carry no IBT/SHSTK mark, so the linker marks no program)"
  fi
fi

# Every file in its place.
files=$(dpkg-deb -c "$deb")
for f in ./usr/lib/prismakompas/prismakompas ./usr/lib/prismakompas/slab_off.pdf \
         "./usr/lib/prismakompas/Richtlijnen onderzoek Slab off.pdf" ./usr/lib/prismakompas/aniseikonie.pdf \
         ./usr/share/applications/example.brennomar.PrismaKompas.desktop \
         ./usr/share/metainfo/example.brennomar.PrismaKompas.metainfo.xml \
         ./usr/share/icons/hicolor/32x32/apps/prismakompas.png ./usr/share/icons/hicolor/48x48/apps/prismakompas.png \
         ./usr/share/icons/hicolor/64x64/apps/prismakompas.png ./usr/share/icons/hicolor/128x128/apps/prismakompas.png \
         ./usr/share/icons/hicolor/256x256/apps/prismakompas.png \
         ./usr/share/man/man1/prismakompas.1.gz ./usr/share/doc/prismakompas/copyright \
         ./usr/share/doc/prismakompas/changelog.gz; do
  grep -qF -- " $f" <<<"$files" || bad "the package lacks $f"
done
grep -qE -- ' \./usr/bin/prismakompas -> \.\./lib/prismakompas/prismakompas$' <<<"$files" || bad "no /usr/bin link"

# The libraries the program links come from dpkg-shlibdeps; the rest are named in debian/control.
# Each package is named once.
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6printsupport6 libqt6gui6 qt6-qpa-plugins xdg-utils file fonts-liberation; do
  grep -qE "(^|, )$d( |,|$)" <<<"$depends" || bad "Depends lacks $d: $depends"
done
twice=$(sed 's/, /\n/g' <<<"$depends" | awk '{print $1}' | sort | uniq -d)
[ -z "$twice" ] || bad "Depends names $(echo $twice) more than once: $depends"

# One version: the CMake project's, in the package, both changelogs, the metainfo and the manual.
r=$work/root/usr/share
declare -A versions=(
  [package]=$(dpkg-deb -f "$deb" Version)
  [dbgsym package]=$(dpkg-deb -f "$dbgsym" Version)
  [debian/changelog]=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
  [installed changelog]=$(zcat "$r/doc/prismakompas/changelog.gz" | dpkg-parsechangelog -l - -S Version)
  [metainfo]=$(grep -oP '<release version="\K[^"]+' "$r/metainfo/example.brennomar.PrismaKompas.metainfo.xml" | head -n1)
  [manual]=$(zcat "$r/man/man1/prismakompas.1.gz" | grep -oP '^\.TH .*"PrismaKompas \K[^"]+')
)
for place in "${!versions[@]}"; do
  [ "${versions[$place]}" = "$project_version" ] \
    || bad "version in the $place is '${versions[$place]}', the project's is '$project_version'"
done

# The desktop files as installed: nothing to fix, not even a hint.
desktop=$(desktop-file-validate "$r/applications/example.brennomar.PrismaKompas.desktop" 2>&1) \
  && [ -z "$desktop" ] || bad "desktop-file-validate: $desktop"
# The metainfo: appstreamcli passes it, and every note it makes, pedantic ones included, is one
# of these, each for its reason:
#   cid-maybe-not-rdns, cid-contains-uppercase-letter: the id is the maker's domain, reversed, and
#     the program's name (example.brennomar.PrismaKompas); "example" is not a top-level domain it
#     knows. The id is also the desktop entry's file name, by which desktops keep a launcher on a
#     panel or dock: renaming it would drop those.
#   unknown-tag developer: <developer> is the element AppStream 1.0 reads (and calls the older
#     <developer_name> deprecated); bookworm's appstreamcli 0.16 predates it.
appstream=$(appstreamcli validate --no-net --pedantic --no-color "$r/metainfo/example.brennomar.PrismaKompas.metainfo.xml" 2>&1) \
  || bad "appstreamcli validate --pedantic: $appstream"
explained='^[IP]: example\.brennomar\.PrismaKompas:[0-9]+: (cid-maybe-not-rdns|cid-contains-uppercase-letter|unknown-tag developer)( |$)'
unexplained=$(grep -E '^[EWIP]: ' <<<"$appstream" | grep -vE "$explained" || true)
[ -z "$unexplained" ] || bad "appstreamcli validate --pedantic notes what no reason here explains: $unexplained"

# Three lists, no name in two: debian/control names what building and running need (Build-Depends,
# and the program package's Depends), scripts/debian-packages.txt only the test tools on top, and
# scripts/debian-packages-check-all.txt only the second tier's tools on top of those. (A build
# dependency of other architectures only, "[!amd64 ...]", may be a test tool here.)
listed=$(grep -hvE '^\s*(#|$)' "$src/scripts/debian-packages.txt" "$src/scripts/debian-packages-check-all.txt")
twice=$(sort <<<"$listed" | uniq -d)
[ -z "$twice" ] || bad "named in both scripts/debian-packages.txt and debian-packages-check-all.txt: $twice"
in_control=$(cd "$src" && perl -MDpkg::Control::Info -e '
  my $c = Dpkg::Control::Info->new();
  print join("\n", grep { !/^\$\{/ } map { s/\s*[\(<].*//r } grep { !/\[/ } split(/\s*[,|]\s*/,
    $c->get_source->{"Build-Depends"} . ", " . $c->get_pkg_by_name("prismakompas")->{"Depends"}))')
for p in $in_control; do
  grep -qxF "$p" <<<"$listed" && bad "scripts/debian-packages*.txt name $p, which debian/control already names"
done
for p in build-essential g++ make dpkg-dev debhelper; do
  grep -qxF "$p" <<<"$listed" && bad "scripts/debian-packages*.txt name $p, which apt-get build-dep installs"
done

[ $failed -eq 0 ]
