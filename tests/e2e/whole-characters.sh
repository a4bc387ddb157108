#!/usr/bin/env bash
# Characters beyond one UTF-16 unit through the real program on a private X
# display, in a document window and in a script window, by the keys the
# window system sends: "A😀B" pasted, Left twice and Z typed (Z goes in
# before the emoji, never inside it); then an emoji with a skin tone, a
# family joined by ZWJ and the rainbow flag pasted, Backspace once (the
# flag loses its last character, as Qt's own fields do), Left three times
# (over the rest of the flag, a letter, then the whole family), Delete (the
# whole family) and W typed; Ctrl+S. The file is read back by Python: it
# holds exactly the text a user sees, each character whole, nothing written
# as "?" or U+FFFD; the document opens again with that text.
#
#   tests/e2e/whole-characters.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=whole-characters
source "$(dirname "$0")/e2e-kit.sh"
start_session xclip python3

cat >chars.tavrodoc <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<root><version c="Tavrola" ft="" fv="" dt=""/><FTDocument pw="8.5" ph="11" lm="1" rm="1" tm="1" bm="1"/><Paragraphs><FTParagraph a="1"><FTStyleRun f="DejaVu Sans" t="Start "/></FTParagraph></Paragraphs></root>
XML
printf 'Print "Start"\n' >lines.tavroscript

# What the keys below make of the text at the end of a line.
expected='AZ😀Bx👍🏽yWz🏳️‍'

# Waits up to 20 seconds for the window titled $1 to lose its mark of
# unsaved changes: the save has been made.
saved_within() {
  for _ in $(seq 400); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  fail "the window \"$1\" kept its mark of unsaved changes after Ctrl+S"
}

# The keys, in the window $1 titled $2, from the end of its text.
edit_and_save() {
  # A window the program shows meanwhile (its manager at the start) may
  # take the keys: they go only once this one has them.
  local tries
  for tries in 1 2 3 4 5; do
    front "$1"
    click "$1" 200 120
    [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]] && break
    settle 0.5
  done
  [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]] || fail "the window \"$2\" did not come to the front"
  keys ctrl+End
  typeit 'A😀B'
  keys Left Left
  typeit Z
  keys End
  typeit 'x👍🏽y👨‍👩‍👧‍👦z🏳️‍🌈'
  keys BackSpace
  keys Left Left Left
  keys Delete
  typeit W
  marked_within "$2" 10 || fail "the keys did not reach the window \"$2\""
  keys ctrl+s
  saved_within "$2"
}

start_tavro chars.tavrodoc
document=$(window chars 60)
edit_and_save "$document" chars

# The document's runs, their text decoded as the reader decodes it.
document_text() {
  python3 - "$1" <<'PY'
import base64, sys, xml.etree.ElementTree as ET
text = ""
for run in ET.parse(sys.argv[1]).getroot().iter("FTStyleRun"):
    t = run.get("t", "")
    text += base64.b64decode(t).decode("utf-8") if run.get("te") == "1" else t
sys.stdout.write(text)
PY
}
# Fails unless the file $1 holds valid UTF-8 and no "?" or U+FFFD.
whole_utf8() {
  python3 - "$1" <<'PY' || fail "$1 is not whole UTF-8, or holds \"?\" or U+FFFD"
import sys
data = open(sys.argv[1], "rb").read()
text = data.decode("utf-8")                      # strict: a lone half fails here
sys.exit(1 if "?" in text.replace('<?xml', '').replace('?>', '') or "\ufffd" in text else 0)
PY
}

whole_utf8 chars.tavrodoc
got=$(document_text chars.tavrodoc)
[[ "$got" == "Start $expected" ]] || fail "the document saved \"$got\", not \"Start $expected\""

open_file "$files/lines.tavroscript"
script=$(window lines 60)
edit_and_save "$script" lines
whole_utf8 lines.tavroscript
got=$(cat lines.tavroscript)
[[ "$got" == "Print \"Start\""$'\n'"$expected" ]] || fail "the script saved \"$got\""

quit_ends

# Opened again, the document shows the same text: its window's text read
# back through the clipboard.
start_tavro --append chars.tavrodoc
document=$(window chars 60)
front "$document"
click "$document" 200 120
keys ctrl+a ctrl+c
settle 0.2
copied=$(xclip -selection clipboard -o -t UTF8_STRING 2>/dev/null || true)
[[ "$copied" == "Start $expected" ]] || fail "the document opened again shows \"$copied\""
quit_ends
echo "whole-characters: passed"
