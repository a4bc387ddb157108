#!/usr/bin/env bash
# A Save written in place, killed -9 half way, on a private X display: a
# large text with a second name (a hard link) is given a letter at its
# head and saved with Ctrl+S, and the program is killed as soon as the save's record of its
# write says the copy of the old text is whole (so in the middle of its
# write: the state is waited on, not a time). The next start, given the file, puts the old text
# back (or keeps the new one where every byte had been written) before the
# window opens, says so in an alert, and leaves nothing of the save beside
# the file; both names hold the same whole text, and the program ends with
# status 0 and nothing on its error output.
#
#   tests/e2e/save-killed.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=save-killed
source "$(dirname "$0")/e2e-kit.sh"
# Holds of the main thread past half a second this run meets, which are
# no part of what it tests: the large text's fill of its window.
expected_holds='fw::TextArea::fillText'
need_tools Xvfb openbox xdotool python3 cmp
start_display
make_home "files with space"
records="$home/Documents/Tavrola/Unsaved Work"
cd "$files"

# 12 MB of lines (under the text window's 16 MiB).
python3 - notes.txt <<'PY'
import sys
line = "A line of the notes that a careful user keeps, number %07d\n"
with open(sys.argv[1], "w", encoding="utf-8") as f:
    for i in range(200_000):
        f.write(line % i)
PY
ln notes.txt "notes, other name.txt"
cp notes.txt "$work/old.txt"

record_there() { compgen -G "$records/.tavro-write-*" >/dev/null; }
# The record says the copy of the old text is whole: the file is being
# written from here.
copy_whole() { grep -qs '^old ' "$records"/.tavro-write-*; }

# The save killed while its record is there; a save that was over before
# the kill came (the record gone already) is tried again.
killed=""
for attempt in 1 2 3; do
  start_tavro notes.txt
  # A letter at the head: every byte after it moves, so that a write cut
  # short leaves a head of the new text before a tail of the old.
  w=$(window notes 30)
  front "$w"
  click "$w" 100 100
  keys ctrl+Home
  typeit "X"
  window 'notes\*' 10 >/dev/null
  keys_now ctrl+s
  until_seconds=$((SECONDS + 60))
  old_size=$(stat -c %s notes.txt)
  while ((SECONDS < until_seconds)) && ! copy_whole && [[ $(stat -c %s notes.txt) == "$old_size" ]]; do :; done
  kill -9 "$tavro_pid"
  wait "$tavro_pid" 2>/dev/null || true
  if record_there; then
    killed=yes
    { printf 'X'; cat "$work/old.txt"; } >"$work/new.txt"
    if cmp -s notes.txt "$work/old.txt"; then state="the old text"
    elif cmp -s notes.txt "$work/new.txt"; then state="the new text, not yet recorded whole"
    else state="neither the old text nor the new"; fi
    echo "save-killed: at the kill the file held $state; beside it: $(find . -maxdepth 1 -name '.tavro-*' -printf '%f %s bytes; ')"
    break
  fi
  # Over before the kill came: tried again, over what it saved.
  cmp -s notes.txt "$work/old.txt" && fail "no record of the save in place appeared in $records"
  cp notes.txt "$work/old.txt"
done
[[ -n "$killed" ]] || fail "every save was over before the kill came"

# The next start mends the file before it opens, and says so.
start_tavro notes.txt
alert=$(window "Alert" 30)
front "$alert"
keys Return
gone "Alert"
window "notes" 30 >/dev/null
record_there && fail "the record of the save cut short is still there"
if cmp -s notes.txt "$work/old.txt"; then
  echo "save-killed: killed on attempt $attempt, the old text put back"
else
  cmp -s notes.txt "$work/new.txt" || fail "notes.txt is neither the old text nor the new one, whole"
  echo "save-killed: killed on attempt $attempt, the new text kept whole"
fi
cmp -s notes.txt "notes, other name.txt" || fail "the file's two names hold different texts"
left=$(find . -maxdepth 1 -name '.tavro-*' | head -n1)
[[ -z "$left" ]] || fail "the save cut short left $left beside the file"
quit_ends
[[ ! -s "$work/stderr" ]] || fail "the program wrote to its error output"
echo "save-killed: passed"
