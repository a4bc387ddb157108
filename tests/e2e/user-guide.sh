#!/usr/bin/env bash
# The shipped manual is the guide's source drawn again: docs/user-guide.md
# rendered by tavro_render_guide gives a PDF with the same text as
# resources/Manuals/Tavrola User Guide.pdf (compared word by word, so that
# another machine's fonts, which may break lines elsewhere, do not count).
# After editing the guide, dev/make-user-guide draws the manual again.
#
#   tests/e2e/user-guide.sh build/desktop/tavro_render_guide .
set -euo pipefail
render=$1
source=$(readlink -f "$2")
command -v pdftotext >/dev/null || { echo "user-guide: pdftotext is missing (dev/install-deps installs poppler-utils)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
shipped="$source/resources/Manuals/Tavrola User Guide.pdf"
[[ -f "$shipped" ]] || { echo "user-guide: $shipped is missing (dev/make-user-guide makes it)"; exit 1; }
[[ "$(head -c 5 "$shipped")" == "%PDF-" ]] || { echo "user-guide: $shipped is not a PDF"; exit 1; }
QT_QPA_PLATFORM=offscreen "$render" "$source/docs/user-guide.md" "$work/fresh.pdf"
words() { pdftotext "$1" - | tr -s '[:space:]' '\n'; }
if ! diff <(words "$shipped") <(words "$work/fresh.pdf") >"$work/diff"; then
  echo "user-guide: the shipped manual is not docs/user-guide.md as it stands; run dev/make-user-guide" >&2
  head -20 "$work/diff" >&2
  exit 1
fi
# Every part the guide promises is in it.
text=$(pdftotext "$shipped" - | tr -d '\f')
for part in Grids Analyses Collections Nets Documents Scripts "The web server"; do
  grep -qx "$part" <<<"$text" || { echo "user-guide: no part \"$part\" in the manual" >&2; exit 1; }
done
