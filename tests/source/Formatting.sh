#!/usr/bin/env bash
# The C++ sources keep the house layout of .clang-format (clang-format-14 -i formats a file).
#   Formatting.sh SOURCE_DIR
set -euo pipefail
cd "$1"
command -v clang-format-14 >/dev/null || { echo "skipped: clang-format-14 is not installed"; exit 77; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find calc platform ui app texts docs res bench fuzz tests -name '*.cpp' -o -name '*.h')
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ source found"; exit 1; }
if clang-format-14 --dry-run --Werror "${files[@]}"; then
  echo "${#files[@]} passed, 0 failed"
else
  echo "FAIL: not formatted as .clang-format says; run: clang-format-14 -i FILE"
  exit 1
fi
