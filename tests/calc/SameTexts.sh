#!/usr/bin/env bash
# Two builds of the calculation core give the same outcome, texts and stored values, for the same
# prescriptions: each writes a line per prescription (pk_core_texts) and the lines must agree.
#   SameTexts.sh COUNT SEED CORE_TEXTS_A CORE_TEXTS_B [EMULATOR_FOR_B]
# With an emulator (qemu-aarch64-static), B is a build for another processor.
set -euo pipefail
count=$1 seed=$2 a=$3 b=$4
run_b=("$b")
[ $# -ge 5 ] && run_b=("$5" "$b")
start=$(date +%s)
# A must get through every case, or two builds that stop alike would pass.
last=$("$a" "$count" "$seed" | tail -n 1)
[ "$last" = "end of $count cases" ] || { echo "FAIL: $a ends with: $last"; exit 1; }
if cmp_out=$(cmp <("$a" "$count" "$seed") <("${run_b[@]}" "$count" "$seed") 2>&1); then
  echo "cases: $count (seed $seed), differences: 0, in $(( $(date +%s) - start )) s"
  echo "the first three:"; "$a" 3 "$seed" | head -n 3
  exit 0
fi
echo "FAIL: $cmp_out"
line=$(sed -nE 's/.* line ([0-9]+).*/\1/p' <<<"$cmp_out")
if [ -n "$line" ]; then
  echo "case $line:"
  echo "  A: $("$a" "$line" "$seed" | sed -n "${line}p")"
  echo "  B: $("${run_b[@]}" "$line" "$seed" | sed -n "${line}p")"
fi
exit 1
