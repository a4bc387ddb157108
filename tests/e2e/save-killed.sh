#!/usr/bin/env bash
# A Save written in place, killed -9 half way, on a private X display: a
# large text with a second name (a hard link) is given a letter at its
# head and saved with Ctrl+S, and the program is killed in the middle of
# its write (the state is waited on, not a time). Then, each time from such
# a kill:
#   1. the next start, given the file, puts the old text back (or keeps the
#      new one where every byte had been written) before the window opens
#      and says so in an alert; killed while that alert is up, before its
#      words are read, the start after says the same again; what the old
#      text went over is kept aside, named in the words, and nothing else
#      of the save is left beside the file;
#   2. another program writes the file where it stands (cp, its inode
#      kept) before the next start: the user's version stands, and the
#      words name the copy of the old text, which is kept whole;
#   3. the file is removed and another program makes a new one under its
#      name (which ext4 gives the old inode): the same.
# Both names hold the same text after 1, and the program ends with status 0
# and nothing on its error output.
#
#   tests/e2e/save-killed.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")
kit=$(cd "$(dirname "$0")" && pwd)

e2e_name=save-killed
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool python3 cmp
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (dev/install-deps installs python3-pyatspi)"
start_display
start_accessibility_bus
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

record_there() { compgen -G "$records/.tavro-write-*" >/dev/null; }
# The words of the alert in front, read over the accessibility bus.
alert_words() {
  PYTHONUTF8=1 PYTHONPATH="$kit" timeout 60 /usr/bin/python3 - <<'PY'
import atspi_kit
import pyatspi

alert = atspi_kit.program_window_where(lambda w: w.getRole() == pyatspi.ROLE_ALERT, "save-killed", "that is an alert")
words = []
for node in atspi_kit.walk(alert):
    if node.getRole() == pyatspi.ROLE_LABEL and node.name:
        words.append(node.name)
    elif node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PARAGRAPH):
        t = node.queryText()
        words.append(t.getText(0, t.characterCount))
print("\n".join(words))
PY
}
# Waits until the clock is past the record's time, up to which the save
# vouched for every change of the file: what changes it after is another's.
past_the_records_time() {
  python3 - "$records"/.tavro-write-* <<'PY'
import os, sys, time
t = max(os.stat(p).st_mtime_ns for p in sys.argv[1:])
while time.time_ns() <= t:
    time.sleep(0.01)
PY
}

# Starts the program on notes.txt, gives it a letter at its head (every
# byte after it moves, so that a write cut short leaves a head of the new
# text before a tail of the old) and kills it once the save has begun to
# write the file; a save that was over before the kill came (its record
# gone already) is tried again. $work/old.txt is the text before the save,
# $work/new.txt the save's, $state what the file held at the kill.
kill_a_save() {
  local attempt
  cp notes.txt "$work/old.txt"
  for attempt in 1 2 3; do
    start_tavro notes.txt
    w=$(window notes 30)
    front "$w"
    click "$w" 100 100
    keys ctrl+Home
    typeit "X"
    window 'notes\*' 10 >/dev/null
    keys_now ctrl+s
    local until_seconds=$((SECONDS + 60))
    # The head of the file changed: the write is under way.
    while ((SECONDS < until_seconds)) && cmp -s -n 64 notes.txt "$work/old.txt"; do :; done
    kill -9 "$tavro_pid"
    wait "$tavro_pid" 2>/dev/null || true
    if record_there; then
      { printf 'X'; cat "$work/old.txt"; } >"$work/new.txt"
      if cmp -s notes.txt "$work/old.txt"; then state="the old text"
      elif cmp -s notes.txt "$work/new.txt"; then state="the new text"
      else state="neither the old text nor the new"; fi
      cp notes.txt "$work/cut.txt"
      echo "save-killed: killed on attempt $attempt, the file holding $state; beside it: $(find . -maxdepth 1 -name '.tavro-*' -printf '%f %s bytes; ')"
      return 0
    fi
    # Over before the kill came: tried again, over what it saved.
    cmp -s notes.txt "$work/old.txt" && fail "no record of the save in place appeared in $records"
    cp notes.txt "$work/old.txt"
  done
  fail "every save was over before the kill came"
}

# The one copy of the old text the save left beside the file.
old_copy() { find . -maxdepth 1 -name '.tavro-old-*' -printf '%f\n'; }

# 1. The next start mends the file before it opens, and says so; killed
# with its alert up, the start after says it again.
kill_a_save
start_tavro notes.txt
window "Alert" 30 >/dev/null
first_words=$(alert_words)
grep -q "was cut short" <<<"$first_words" || fail "the alert does not tell of the save cut short: $first_words"
kill -9 "$tavro_pid"
wait "$tavro_pid" 2>/dev/null || true
record_there || fail "the record went before the alert's words were read"
start_tavro notes.txt
alert=$(window "Alert" 30)
words=$(alert_words)
[[ "$words" == "$first_words" ]] || fail "the start after the kill said otherwise: $words (before: $first_words)"
front "$alert"
keys Return
gone "Alert"
window "notes" 30 >/dev/null
record_there && fail "the record of the save cut short is still there"
aside=$(find . -maxdepth 1 -name '.tavro-cut-*' -printf '%f\n')
if cmp -s notes.txt "$work/old.txt"; then
  echo "save-killed: the old text put back"
  if [[ "$state" != "the old text" ]]; then
    [[ -n "$aside" ]] || fail "what the old text went over was not kept aside"
    cmp -s "$aside" "$work/cut.txt" || fail "$aside does not hold what the file held after the kill"
    grep -qF "$aside" <<<"$words" || fail "the words do not name $aside: $words"
  fi
else
  cmp -s notes.txt "$work/new.txt" || fail "notes.txt is neither the old text nor the new one, whole"
  echo "save-killed: the new text kept whole"
fi
cmp -s notes.txt "notes, other name.txt" || fail "the file's two names hold different texts"
left=$(find . -maxdepth 1 -name '.tavro-*' ! -name "${aside:-.tavro-cut-none}" | head -n1)
[[ -z "$left" ]] || fail "the save cut short left $left beside the file"
quit_ends
[[ ! -s "$work/stderr" ]] || fail "the program wrote to its error output"
[[ -n "$aside" ]] && rm -- "$aside"

# 2. and 3. Another program writes the file after the kill: where it stands,
# then as a new file under its name.
for how in "in place" "as a new file"; do
  kill_a_save
  # Not the text before the save (the last round's version), nor the save's.
  python3 - "$work/fixed.txt" "$how" <<'PY'
import sys
with open(sys.argv[1], "w", encoding="utf-8") as f:
    for i in range(200_000):
        f.write("A line of the notes as another program wrote it %s, number %07d\n" % (sys.argv[2], i))
PY
  copy=$(old_copy)
  [[ -n "$copy" ]] || fail "no copy of the old text beside the file"
  inode=$(stat -c %i notes.txt)
  past_the_records_time
  if [[ $how == "as a new file" ]]; then rm notes.txt "notes, other name.txt"; fi
  cp "$work/fixed.txt" notes.txt
  [[ $how == "as a new file" || $(stat -c %i notes.txt) == "$inode" ]] || fail "cp did not keep the file's inode"
  start_tavro notes.txt
  alert=$(window "Alert" 30)
  words=$(alert_words)
  grep -qF "$copy" <<<"$words" || fail "($how) the words do not name the copy $copy: $words"
  grep -q "is left as it is" <<<"$words" || fail "($how) the words do not say the file is left: $words"
  front "$alert"
  keys Return
  gone "Alert"
  window "notes" 30 >/dev/null
  cmp -s notes.txt "$work/fixed.txt" || fail "($how) the other program's version of the file did not stand"
  cmp -s "$copy" "$work/old.txt" || fail "($how) the copy $copy does not hold the old text whole"
  record_there && fail "($how) the record is still there"
  [[ -z "$(find . -maxdepth 1 -name '.tavro-cut-*')" ]] || fail "($how) a file was kept aside, though none was put back"
  echo "save-killed: written $how (inode $( [[ $(stat -c %i notes.txt) == "$inode" ]] && echo kept || echo new)), the user's version stands and the old text is kept in $copy"
  quit_ends
  [[ ! -s "$work/stderr" ]] || fail "the program wrote to its error output"
  rm -- "$copy"
done
echo "save-killed: passed"
