#!/usr/bin/env bash
# The calculation core in WebAssembly: its tests run under node, and its outcome for a million
# drawn prescriptions compared line by line with this machine's core. Both are built in the
# page's emscripten build tree (make web makes it), from the page's own core: nothing is built
# twice. Skipped (exit 77) without em++ or node.
#   Wasm.sh PAGE_BUILD_DIR NATIVE_CORE_TEXTS
set -euo pipefail
build_dir=$1 native=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
command -v em++ >/dev/null || { echo "skipped: no em++ (Debian's emscripten)"; exit 77; }
command -v node >/dev/null || { echo "skipped: no node"; exit 77; }
[ -f "$build_dir/CMakeCache.txt" ] \
  || { echo "FAIL: no page build tree in $build_dir: make web makes it (make test does)"; exit 1; }
# Emscripten's tools are node programs that look for Debian's node modules here.
export NODE_PATH=/usr/share/nodejs
start=$(date +%s)
cmake --build "$build_dir" -j "$(nproc)" --target pk_test_calc_node pk_core_texts_node >"$build_dir/node-tests.log" 2>&1 \
  || { tail -n 60 "$build_dir/node-tests.log"; echo "FAIL: the node tests did not build in $build_dir"; exit 1; }
built=$(date +%s)
out=$build_dir/node-tests
echo "built in the page's tree in $(( built - start )) s: pk_core_texts_node.wasm $(stat -c %s "$out/pk_core_texts_node.wasm") bytes, pk_test_calc_node.wasm $(stat -c %s "$out/pk_test_calc_node.wasm") bytes"
# node fetches a program's .wasm from a file URL only without its experimental fetch. It writes
# to a full pipe without waiting and drops the rest (exit code 0): the output goes through a file.
runner="$out/node-run"
cat >"$runner" <<'RUNNER'
#!/bin/sh
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
node --no-experimental-fetch "$@" >"$out" || status=$?
cat "$out"
exit $status
RUNNER
chmod +x "$runner"
"$runner" "$out/pk_test_calc_node.js" --gtest_brief=1
tested=$(date +%s)
echo "tests under node in $(( tested - built )) s"
"$source_dir/tests/calc/SameTexts.sh" 1000000 1 "$native" "$out/pk_core_texts_node.js" "$runner"
