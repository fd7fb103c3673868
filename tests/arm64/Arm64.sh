#!/usr/bin/env bash
# The calculation core on arm64: built with Debian's cross compiler, its tests run under
# qemu-user-static, and its outcome for a million drawn prescriptions compared line by line with
# this machine's core.
#   Arm64.sh SOURCE_DIR BUILD_DIR NATIVE_CORE_TEXTS
set -euo pipefail
source_dir=$1 build_dir=$2 native=$3
start=$(date +%s)
cmake -S "$source_dir/tests/arm64" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/aarch64-linux-gnu.cmake" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target pk_test_calc pk_core_texts >/dev/null
built=$(date +%s)
echo "built for arm64 in $(( built - start )) s: $(file -b "$build_dir/pk_core_texts" | cut -d, -f1-2)"
qemu-aarch64-static "$build_dir/pk_test_calc" --gtest_brief=1
tested=$(date +%s)
echo "tests under qemu in $(( tested - built )) s"
"$source_dir/tests/calc/SameTexts.sh" 1000000 1 "$native" "$build_dir/pk_core_texts" qemu-aarch64-static
