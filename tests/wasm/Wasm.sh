#!/usr/bin/env bash
# The calculation core in WebAssembly: built with Debian's Emscripten, its tests run under node,
# and its outcome for a million drawn prescriptions compared line by line with this machine's
# core. Skipped (exit 77) without em++ or node.
#   Wasm.sh SOURCE_DIR BUILD_DIR NATIVE_CORE_TEXTS
set -euo pipefail
source_dir=$1 build_dir=$2 native=$3
command -v em++ >/dev/null && command -v emcmake >/dev/null || { echo "skipped: no em++ (Debian's emscripten)"; exit 77; }
command -v node >/dev/null || { echo "skipped: no node"; exit 77; }
# Emscripten's tools are node programs that look for Debian's node modules here.
export NODE_PATH=/usr/share/nodejs
start=$(date +%s)
emcmake cmake -S "$source_dir/tests/wasm" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target pk_test_calc pk_core_texts >/dev/null
built=$(date +%s)
echo "built for WebAssembly in $(( built - start )) s: pk_core_texts.wasm $(stat -c %s "$build_dir/pk_core_texts.wasm") bytes, pk_test_calc.wasm $(stat -c %s "$build_dir/pk_test_calc.wasm") bytes"
# node fetches a program's .wasm from a file URL only without its experimental fetch. It writes
# to a full pipe without waiting and drops the rest (exit code 0): the output goes through a file.
runner="$build_dir/node-run"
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
"$runner" "$build_dir/pk_test_calc.js" --gtest_brief=1
tested=$(date +%s)
echo "tests under node in $(( tested - built )) s"
"$source_dir/tests/calc/SameTexts.sh" 1000000 1 "$native" "$build_dir/pk_core_texts.js" "$runner"
