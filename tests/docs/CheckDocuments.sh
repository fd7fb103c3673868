#!/usr/bin/env bash
# The reference documents beside the program: valid PDFs with their Dutch text, and the worked
# examples of the slab-off text as the calculation gives them.
#   CheckDocuments.sh FOLDER
set -euo pipefail
folder=$1
failed=0 passed=0
check() {  # FILE TEXT...
  local file=$1; shift
  local text
  pdfinfo "$folder/$file" >/dev/null || { echo "FAIL: $file is no PDF"; failed=$((failed+1)); return; }
  text=$(pdftotext -layout "$folder/$file" - | tr -s ' \n' ' ')
  for wanted in "$@"; do
    if grep -qF -- "$wanted" <<<"$text"; then passed=$((passed+1)); else echo "FAIL: $file lacks '$wanted'"; failed=$((failed+1)); fi
  done
}
check slab_off.pdf "regel van Prentice" "cos²(as)" "Standaard slab-off" "base up" \
  "OD 0,0 Δ base up, OS 3,0 Δ base up; commentaar: Geen commentaar" \
  "OD 3,0 Δ base down, OS 0,0 Δ base down" \
  "OD 1,5 Δ base down, OS 1,5 Δ base up" \
  "OS 7,5 Δ base up; commentaar: Geadviseerd wordt om \"beide\" te kiezen als soort slab-off." \
  "OD 3,8 Δ base down, OS 3,8 Δ base up" \
  "OD 0,0 Δ base up, OS 4,2 Δ base up; commentaar: Geen commentaar" \
  "OD 0,0 Δ base up, OS 1,0 Δ base up; commentaar: Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig."
check "Richtlijnen onderzoek Slab off.pdf" "leesdiepte" "tussen 8 en 12 mm" "staaroperatie" "werkbon" "Checklist"
check aniseikonie.pdf "wet van Knapp" "vormfactor" "contactlens" "eikonometer"
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
