#!/usr/bin/env bash
# No outside program is started through a shell or from one command string: the program's code
# uses QProcess with a program name and an argument list only.
#   NoShellStrings.sh SOURCE_DIR
set -euo pipefail
cd "$1"
files=$(git ls-files 'calc/*' 'ui/*' 'platform/*' 'app/*' 'res/*.cpp' 'docs/*.cpp' 2>/dev/null || find calc ui platform app res docs -name '*.cpp' -o -name '*.h')
[ -n "$files" ] || { echo "FAIL: no source files found to check"; exit 1; }
failed=0
check() {  # PATTERN WHY [FILES]
  local hits
  hits=$(grep -nE "$1" ${3:-$files} || true)
  if [ -n "$hits" ]; then echo "FAIL: $2"; echo "$hits"; failed=$((failed+1)); fi
}
check '(^|[^:.[:alnum:]_])(system|popen|execl|execlp|execle|execv|execvp|execvpe|posix_spawnp?)[[:space:]]*\(' "a C library call that starts a program"
check 'startCommand|setNativeArguments|"/bin/sh"|"sh"|"bash"|"-c"' "a shell or a command string"
# Every QProcess start names the program and hands the arguments over as a list.
process_files=$(grep -lE '#include <QProcess>' $files || true)
if [ -n "$process_files" ]; then
  hits=$(grep -nE '(\.start|startDetached|execute)\(' $process_files | grep -v '{' || true)
  if [ -n "$hits" ]; then echo "FAIL: a QProcess start without an argument list"; echo "$hits"; failed=$((failed+1)); fi
fi
echo "$(( failed == 0 ? 1 : 0 )) passed, $failed failed"
[ $failed -eq 0 ]
