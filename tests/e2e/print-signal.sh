#!/usr/bin/env bash
# A SIGTERM or a SIGHUP that comes while a long document prints to PDF
# ends the program within seconds, with status 0, and leaves no PDF, whole
# or in part, beside the document, on a private X display: a document of 200,000
# short paragraphs is opened, File › Print chosen by its shortcut and the
# print dialog's proposed file confirmed; once the print's box shows, the
# signal comes, while the pages go into a new file beside the PDF.
#
#   tests/e2e/print-signal.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=print-signal
source "$(dirname "$0")/e2e-kit.sh"
start_session python3

# 200,000 one-line paragraphs on Letter pages: about 4,000 pages.
python3 - "$files/Long.tavrodoc" <<'PY'
import sys
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write('\ufeff<?xml version="1.0" encoding="UTF-8"?><root><document dt=""/>'
            '<FTDocument pw="8.5" ph="11" lm="1" rm="1" tm="1" bm="1"/><Paragraphs>')
    for i in range(200000):
        f.write('<FTParagraph as="0.18" ls="1" a="1"><FTStyleRun f="DejaVu Sans" s="12" '
                't="Entry %d of the long list, printed as a document of short paragraphs."/></FTParagraph>' % i)
    f.write('</Paragraphs></root>')
PY

for signal in TERM HUP; do
  opening=$(date +%s%N)
  start_tavro Long.tavrodoc
  doc=$(window "Long" 300)
  # How long this build on this machine took to read and lay out the
  # document: the end puts that layout back, work of the same kind, so its
  # limit grows with what the same run measured (a sanitizer's build, a
  # loaded machine), and is never below 3 seconds.
  opened_ms=$((($(date +%s%N) - opening) / 1000000))
  front "$doc"
  print_dialog_up
  keys_now Return
  # The print's box, once its delay has passed: the print is under way.
  window "Tavro" 60 >/dev/null
  # The pages go into a new file beside the PDF meanwhile.
  [[ -n $(find "$files" -maxdepth 1 -name '.tavro-new-*') ]] || fail "the print writes no file beside Long.pdf"
  [[ ! -e "$files/Long.pdf" ]] || fail "Long.pdf was written before the print ended"
  limit=$(((2 * opened_ms + 999) / 1000))
  ((limit >= 3)) || limit=3
  ending=$(date +%s%N)
  ends_at_signal "$signal" "$limit" "the print (the document opened in $opened_ms ms)"
  echo "print-signal: SIG$signal: opened in $opened_ms ms, ended in $((($(date +%s%N) - ending) / 1000000)) ms (limit $limit s)"
  [[ ! -e "$files/Long.pdf" ]] || fail "the stopped print left Long.pdf"
  leftover=$(find "$files" -maxdepth 1 -name '.tavro-new-*' | head -n1)
  [[ -z "$leftover" ]] || fail "the stopped print left $leftover"
done
echo "print-signal: passed"
