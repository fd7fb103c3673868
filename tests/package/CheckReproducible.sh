#!/usr/bin/env bash
# Two builds of the same source in two different folders give byte-identical packages, and the
# same debugging symbols. Each build is a fresh one of the package's own targets
# (the program, its documents and pictures, the packaging files; tests and benchmarks left out),
# so that build folders, file times, time stamps in the documents and pictures, and the order of
# anything all get their chance to differ. When the packages differ, the members that differ are
# listed.
#   CheckReproducible.sh SOURCE_DIR WORK_DIR BUILD_TYPE
set -euo pipefail
src=$1 work=$2 type=$3
# ccache rewrites paths relative to its base folder, which would bring the depth of each build
# folder into the debugging information; the compiler must see the paths as they are.
unset CCACHE_BASEDIR
rm -rf "$work"
mkdir -p "$work"
: >"$work.log"
# Two names of different length and depth.
one=$work/one two=$work/second-folder/two
for b in "$one" "$two"; do
  cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE="$type" -DBUILD_TESTING=OFF >>"$work.log" 2>&1 \
    && cmake --build "$b" -j "$(nproc)" >>"$work.log" 2>&1 \
    && (cd "$b" && cpack -G DEB >>"$work.log" 2>&1) \
    || { tail -n 40 "$work.log"; echo "FAIL: building the package in $b"; exit 1; }
done

# Lists the members of two .deb files that differ: the ar members, then the files
# inside control.tar and data.tar, with their listings (modes, owners, times).
differing_members() {
  local x=$work/x y=$work/y m
  rm -rf "$x" "$y"; mkdir -p "$x" "$y"
  (cd "$x" && ar x "$1") && (cd "$y" && ar x "$2")
  for m in $(ls "$x"); do
    cmp -s "$x/$m" "$y/$m" || echo "  member $m differs"
    case $m in *.tar*)
      mkdir -p "$x/${m%%.*}" "$y/${m%%.*}"
      tar -xf "$x/$m" -C "$x/${m%%.*}" && tar -xf "$y/$m" -C "$y/${m%%.*}"
      diff <(tar -tvf "$x/$m") <(tar -tvf "$y/$m") | sed 's/^/    listing: /' || true
      (cd "$x/${m%%.*}" && find . -type f) | sort | while read -r f; do
        cmp -s "$x/${m%%.*}/$f" "$y/${m%%.*}/$f" || echo "    $m: $f differs"
      done;;
    esac
  done
}

passed=0 failed=0
for pattern in 'prismakompas_*.deb' 'prismakompas.debug'; do
  a=$(find "$one" -maxdepth 1 -name "$pattern" | head -n1)
  b=$(find "$two" -maxdepth 1 -name "$pattern" | head -n1)
  if [ -z "$a" ] || [ -z "$b" ]; then
    echo "FAIL: no $pattern in $one or $two"; failed=$((failed+1)); continue
  fi
  if cmp -s "$a" "$b"; then
    echo "same bytes: $(basename "$a") ($(stat -c %s "$a") bytes, sha256 $(sha256sum "$a" | cut -c1-16))"
    passed=$((passed+1))
  else
    echo "FAIL: $(basename "$a") differs between $one and $two"
    case $a in *.deb) differing_members "$a" "$b";; esac
    failed=$((failed+1))
  fi
done
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
