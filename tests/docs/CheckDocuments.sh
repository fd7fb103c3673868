#!/usr/bin/env bash
# The reference documents beside the program: their text, figures, fonts, document information
# and page breaks, with every number that the text and the figures show worked out here again
# (with awk) from the prescriptions in the Markdown sources.
#   CheckDocuments.sh FOLDER MAKEPDF SOURCES PAGES
#     FOLDER   where the PDFs were built (beside the program)
#     MAKEPDF  the program that writes them; SOURCES the folder of the Markdown texts
#     PAGES    where each page is rendered as PNG, to look at
set -euo pipefail
folder=$1 makepdf=$2 sources=$3 pages=$4
for tool in pdfinfo pdftotext pdffonts pdfimages pdftoppm; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
failed=0 passed=0
pass() { passed=$((passed+1)); }
fail() { echo "FAIL: $*"; failed=$((failed+1)); }
docs=("slab_off" "Richtlijnen onderzoek Slab off" "aniseikonie")
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

flat() { pdftotext -raw "$@" - | sed 's/\xc2\xa0/ /g' | tr -s ' \n' '  '; }  # text in drawing order, one line
has() {  # NAME TEXT...: every TEXT occurs in the text of NAME.pdf
  local name=$1 text; shift
  [ -f "$tmp/$name.txt" ] || flat "$folder/$name.pdf" >"$tmp/$name.txt"
  text=$(<"$tmp/$name.txt")
  for wanted in "$@"; do
    if grep -qF -- "$wanted" <<<"$text"; then pass; else fail "$name.pdf lacks '$wanted'"; fi
  done
}

# Running title and page number on every page; no page ends with a heading or a line ending in ":".
pages_ok() {  # PDF TITLE SOURCE.md
  local pdf=$1 title=$2 name count i n last lines
  name=$(basename "$pdf")
  count=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  grep -E '^#+ ' "$3" | sed -E 's/^#+ +//' >"$tmp/headings"
  for ((i = 1; i <= count; i++)); do
    # in drawing order: the body, then the running title and the page number
    mapfile -t lines < <(pdftotext -raw -f $i -l $i "$pdf" - | tr -d '\f' | grep -v '^ *$')
    n=${#lines[@]}
    if [ $n -ge 3 ] && [ "${lines[n-2]}" = "$title PrismaKompas" ]; then pass; else fail "$name page $i has no running title"; fi
    if [ $n -ge 3 ] && [ "${lines[n-1]}" = "Pagina $i van $count" ]; then pass; else fail "$name page $i has no page number"; fi
    [ $i -eq $count ] && continue
    last=${lines[n-3]:-}
    if [[ $last == *: ]]; then fail "$name page $i ends with '$last'"
    elif grep -qxF -- "$last" "$tmp/headings"; then fail "$name page $i ends with the heading '$last'"
    else pass; fi
  done
}

# No text twice: a line of prose stands once in its document, since a line that the layout
# moved on to the next page must not stay behind, hidden, on the page before or after (lines of
# 40 characters or more: the figures repeat their short labels). And no list item is split
# across pages: each item of the Markdown source stands whole on one page.
once_and_whole() {  # PDF SOURCE.md
  local pdf=$1 name count i twice item found
  name=$(basename "$pdf")
  count=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  for ((i = 1; i <= count; i++)); do
    pdftotext -raw -f $i -l $i "$pdf" - | tr -d '\f' | grep -v '^ *$' | head -n -2  # less title and number
  done >"$tmp/lines"
  twice=$(awk 'length >= 40' "$tmp/lines" | sort | uniq -d | head -1)
  if [ -z "$twice" ]; then pass; else fail "$name has a line twice: '$twice'"; fi
  for ((i = 1; i <= count; i++)); do flat -f $i -l $i "$pdf"; echo; done >"$tmp/pages"
  # the items as the reader sees them: no Markdown marks, the text up to a placeholder
  sed -nE 's/^ *([-*] (\[[ x]\] )?|[0-9]+\. )//p' "$2" | sed -E 's/\{\{.*//; s/\*//g; s/ +$//' |
    while IFS= read -r item; do
      [ ${#item} -ge 10 ] || continue
      found=no
      while IFS= read -r page; do
        [[ $page == *"$item"* ]] && { found=yes; break; }
      done <"$tmp/pages"
      echo "$found $item"
    done >"$tmp/items"
  if ! grep -q '^no ' "$tmp/items"; then pass; else fail "$name splits the list item '$(sed -n 's/^no //p' "$tmp/items" | head -1)'"; fi
}

# ---- numbers worked out here, independently of the program ----
# Dutch number with N decimals, rounded half away from zero; sign "+", "−" (U+2212) or none.
num() { awk -v x="$1" -v n="$2" -v signed="${3:-}" 'BEGIN {
  s = (x < 0) ? -1 : 1; a = s * x; m = 10 ^ n; r = int(a * m + 0.5 + 1e-9) / m
  t = sprintf("%." n "f", r); sub(/\./, ",", t)
  if (r == 0) { print t; exit }
  if (s < 0) t = "−" t; else if (signed != "") t = "+" t
  print t }'; }
calc() { awk "BEGIN { pi = atan2(0, -1); print $1 }"; }
# vertical power at near: sphere + cylinder × cos²(axis) + addition
vertical() { calc "$1 + $2 * cos($3 * pi / 180) ^ 2 + $4"; }

# The worked examples, as the slab-off text gives them: label and nine values (decimal points).
examples=(
  "1 2 0 180 2.5 -1 0 180 2.5 10"
  "2 2 0 180 2.5 -1 0 180 2.5 25"
  "3 3 -1.5 90 2 0.5 -1 180 2 12"
  "4 1 0 180 0 0 0 180 0 10"
)
for ex in "${examples[@]}"; do
  read -r label sod cod aod add sos cos aos ados depth <<<"$ex"
  od=$(vertical "$sod" "$cod" "$aod" "$add"); os=$(vertical "$sos" "$cos" "$aos" "$ados")
  d=$(calc "$od - $os"); p=$(calc "($od - $os) * $depth / 10"); p=${p#-}
  has slab_off "De verticale sterktes bij nabij zijn $(num "$od" 2 +) D (OD) en $(num "$os" 2 +) D (OS), het verschil is $(num "${d#-}" 2) D en de onbalans $(num "$p" 1) Δ."
  has slab_off "Vb. $label $(num "$p" 1) Δ"   # its mark in the advice chart
done

# The advice of the examples: which lens, which base, which comment.
has slab_off \
  "OD 0,0 Δ base up, OS 3,0 Δ base up; commentaar: Geen commentaar" \
  "OD 3,0 Δ base down, OS 0,0 Δ base down" \
  "OD 1,5 Δ base down, OS 1,5 Δ base up" \
  "OS 7,5 Δ base up; commentaar: Geadviseerd wordt om \"beide\" te kiezen als soort slab-off." \
  "OD 3,8 Δ base down, OS 3,8 Δ base up; commentaar: Geen commentaar" \
  "OD 0,0 Δ base up, OS 4,2 Δ base up; commentaar: Geen commentaar" \
  "OD 0,0 Δ base up, OS 1,0 Δ base up; commentaar: Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig."

# The figures' numbers. Prentice: a lens of ±4,00 D, reading point 10 mm below the centre.
has slab_off "plusglas, F = $(num 4 2 +) D" "minglas, F = $(num -4 2 +) D" \
  "P = c × F = $(num 1 1) cm × $(num 4 2) D = $(num "$(calc '10 / 10 * 4')" 1) Δ" \
  "onder het optisch centrum: base up" "onder het optisch centrum: base down"
# The cylinder of −2,00 D at axis 180, 45 and 90.
for axis in 180 45 90; do
  c2=$(calc "cos($axis * pi / 180) ^ 2")
  has slab_off "as ${axis}° cos²(${axis}°) = $(num "$c2" 2) $(num -2 2 +) D × $(num "$c2" 2) = $(num "$(calc "-2 * $c2")" 2 +) D"
done
# The pair of example 1: each lens's prism at the reading level (base up below the centre of a
# plus lens) and the imbalance; then its slab-off lenses, the lower (OS) base up, the higher (OD)
# base down.
od=$(vertical 2 0 180 2.5); os=$(vertical -1 0 180 2.5); p=$(calc "($od - $os) * 10 / 10")
has slab_off "F = $(num "$od" 2 +) D $(num "$(calc "$od * 10 / 10")" 1) Δ base up" \
  "F = $(num "$os" 2 +) D $(num "$(calc "$os * 10 / 10")" 1) Δ base up" "verticale onbalans: $(num "$p" 1) Δ" \
  "OS: standaard slab-off" "verticale sterkte bij nabij $(num "$os" 2 +) D" "$(num "$p" 1) Δ base up in het leesgedeelte" \
  "OD: tegengestelde slab-off" "verticale sterkte bij nabij $(num "$od" 2 +) D" "$(num "$p" 1) Δ base down in het leesgedeelte"
# The power factor 1 / (1 − h F) with h = vertex distance + 3 mm.
for spec in "4 12" "-4 12" "4 0" "-4 0"; do
  read -r f v <<<"$spec"
  sf=$(calc "1 / (1 - ($v + 3) / 1000 * $f)"); pct=$(calc "($sf - 1) * 100")
  has aniseikonie "$(num "$sf" 3) ($(num "$pct" 1 +) %)"
done

# Each figure: numbered in order, referred to in the text, drawn on the page of its caption
# (a label that only the drawing carries), and drawn as vector graphics, not as pictures.
figures() {  # NAME then "NUMBER|LABEL" pairs
  local name=$1 n label page text; shift
  for spec in "$@"; do
    n=${spec%%|*} label=${spec#*|}
    has "$name" "Figuur $n." "figuur $n"
    page=
    for ((i = 1; i <= $(pdfinfo "$folder/$name.pdf" | awk '/^Pages:/ {print $2}'); i++)); do
      if grep -qF "Figuur $n." <<<"$(flat -f $i -l $i "$folder/$name.pdf")"; then page=$i; break; fi
    done
    text=$(flat -f "${page:-1}" -l "${page:-1}" "$folder/$name.pdf")
    if [ -n "$page" ] && grep -qF -- "$label" <<<"$text"; then pass; else fail "$name.pdf: figure $n ('$label') is not on the page of its caption"; fi
  done
  if [ "$(pdfimages -list "$folder/$name.pdf" | tail -n +3 | wc -l)" -eq 0 ]; then pass; else fail "$name.pdf holds raster pictures"; fi
}
figures slab_off "1|leespunt" "2|verticale meridiaan" "3|prisma in het leespunt" "4|weggeslepen" \
  "5|toegevoegd (gegoten)" "6|gewoonlijk geen slab-off"
figures aniseikonie "1|hoornvliestopafstand in mm"

# The text as an optometry teacher checked it.
has slab_off "regel van Prentice" "cos²(as)" "Standaard slab-off" "Van 1,5 tot en met 6 Δ" \
  "Boven 6 Δ en onder 12 Δ" "Vanaf 12 Δ" "vóór de afronding op 0,1 Δ"
has "Richtlijnen onderzoek Slab off" "leesdiepte" "tussen 8 en 12 mm" "staaroperatie" "werkbon" "Checklist" \
  "boven 6 Δ en onder 12 Δ" "vanaf 12 Δ" "sfeer + cilinder × cos²(as) + additie" "in millimeter"
has aniseikonie "wet van Knapp" "vormfactor" "contactlens" "eikonometer" "eenzijdig lensimplantaat" \
  "Bij een plusglas wordt hij kleiner (minder vergroting), bij een minglas groter (minder verkleining)"
# The checklist: a box to tick before each of its eight lines.
boxes=$(pdftotext "$folder/Richtlijnen onderzoek Slab off.pdf" - | grep -c '☐' || true)
if [ "$boxes" -eq 8 ]; then pass; else fail "the checklist has $boxes tick boxes, not 8"; fi

for name in "${docs[@]}"; do
  pdf="$folder/$name.pdf"
  if ! pdfinfo "$pdf" >"$tmp/info" 2>"$tmp/errors"; then fail "$name.pdf is no PDF"; continue; fi
  # the rewritten document information left the cross-references whole: the reader repairs nothing
  pdftotext "$pdf" /dev/null 2>>"$tmp/errors"
  if [ ! -s "$tmp/errors" ]; then pass; else fail "$name.pdf: $(head -1 "$tmp/errors")"; fi
  title=$(sed -n '1s/^# *//p' "$sources/$name.md")
  # document information and language
  for field in "Title:  *$title\$" "Author:  *Brennomar bv\$" "Subject:  *[A-Z].{20,}" "Creator:  *PrismaKompas"; do
    if grep -qE "^$field" "$tmp/info"; then pass; else fail "$name.pdf: no '$field' in its information"; fi
  done
  if grep -qa '/Lang (nl-NL)' "$pdf"; then pass; else fail "$name.pdf names no language nl-NL"; fi
  # every font embedded
  if pdffonts "$pdf" | tail -n +3 | awk '$(NF-4) != "yes" { bad = 1 } END { exit bad }'; then pass; else fail "$name.pdf has a font that is not embedded"; fi
  pages_ok "$pdf" "$title" "$sources/$name.md"
  once_and_whole "$pdf" "$sources/$name.md"
  # the same sources give the same bytes; the date is the one SOURCE_DATE_EPOCH gives, or none
  SOURCE_DATE_EPOCH=1700000000 "$makepdf" "$sources/$name.md" "$tmp/a.pdf"
  SOURCE_DATE_EPOCH=1700000000 "$makepdf" "$sources/$name.md" "$tmp/b.pdf"
  if cmp -s "$tmp/a.pdf" "$tmp/b.pdf"; then pass; else fail "$name.pdf differs between two runs"; fi
  if pdfinfo -isodates "$tmp/a.pdf" | grep -qE '^CreationDate: +2023-11-14T22:13:20'; then pass; else fail "$name.pdf does not carry SOURCE_DATE_EPOCH as its date"; fi
  env -u SOURCE_DATE_EPOCH "$makepdf" "$sources/$name.md" "$tmp/c.pdf"
  if pdfinfo "$tmp/c.pdf" | grep -q '^CreationDate:'; then fail "$name.pdf carries the time of the build"; else pass; fi
  # each page as a picture, to look at
  mkdir -p "$pages"
  rm -f "$pages/$name"-*.png
  pdftoppm -r 60 -png "$pdf" "$pages/$name"
done

# A text made so that, laid out plainly, a page would end with a heading and another with a line
# ending in ":".
"$makepdf" "$(dirname "$0")/PageBreaks.md" "$tmp/breaks.pdf"
if [ "$(pdfinfo "$tmp/breaks.pdf" | awk '/^Pages:/ {print $2}')" -ge 3 ]; then pass; else fail "the page-break text is too short to show anything"; fi
pages_ok "$tmp/breaks.pdf" "Proef voor pagina-einden" "$(dirname "$0")/PageBreaks.md"
# A text whose paragraphs and list items, laid out plainly, run across the page ends.
"$makepdf" "$(dirname "$0")/LongItems.md" "$tmp/long.pdf"
if [ "$(pdfinfo "$tmp/long.pdf" | awk '/^Pages:/ {print $2}')" -ge 3 ]; then pass; else fail "the text of long items is too short to show anything"; fi
once_and_whole "$tmp/long.pdf" "$(dirname "$0")/LongItems.md"

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
