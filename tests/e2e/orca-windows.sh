#!/usr/bin/env bash
# Windows and their questions as the Orca screen reader speaks them
# (orca-kit.sh: Orca with a speech server that only logs). The notice of
# the work an earlier end kept, with two kept windows and one whose work
# could not be kept, is said whole: every file kept and the one not kept in
# what Orca reads of it. A net with an unsaved node closed by Ctrl+W: the
# question names its default button, Save, and Space saves. In the mail
# tools (the Developer menu's Mail Analysis and Mailbox Reader) each chooser
# answered with an existing file, typed so that its completion list opens,
# hands the window back active: Tab after it is said. A file another
# program holds, chosen in File › Open and opened read-only from the
# question about it: the window that opens is said with its title,
# read-only. A file refused as it is chosen: the alert just after the
# chooser is said whole, each of four times.
#
#   tests/e2e/orca-windows.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=orca-windows
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/orca-kit.sh"
start_orca_session net.tnet
need_tools xclip
tavro_env+=(TAVRO_DEVELOPER=1)

# The work of two windows kept by an earlier end, and one not kept.
kept_folder="$home/Documents/Tavrola/Unsaved Work"
mkdir -p "$kept_folder"
chmod 700 "$home/Documents/Tavrola" "$kept_folder"
printf 'Plans\n' >"$kept_folder/Plans 2027-01-01 10-00-00.txt"
printf 'Letter\n' >"$kept_folder/Letter 2027-01-01 10-00-00.txt"
chmod 600 "$kept_folder"/*.txt
printf '%s\t%s\t%s\t%s\n' \
  "Plans 2027-01-01 10-00-00.txt" "Plans" "$files/Plans.txt" "new" \
  "Letter 2027-01-01 10-00-00.txt" "Letter" "$files/Letter.txt" "new" >"$kept_folder/Kept work.txt"
printf '%s\t%s\t%s\t%s\t%s\n' "" "Map" "$files/Map.tnet" "new" "its disk was full" >>"$kept_folder/Kept work.txt"

# The notice comes up at the start: what Orca reads of it holds each line.
m=$(mark)
start_tavro
notice=$(window "Unsaved Work Kept" 30)
hears_within "$m" "Plans 2027-01-01 10-00-00.txt"
line=$(said "$m" | grep -F "Plans 2027-01-01 10-00-00.txt" | head -n1)
for words in "Letter 2027-01-01 10-00-00.txt" "$files/Letter.txt" "Not kept: $files/Map.tnet" "its disk was full"; do
  [[ $line == *"$words"* ]] || fail "Orca read the notice without \"$words\": $line"
done
front "$notice"
keys Return
gone "Unsaved Work Kept"

# A net with a node added and not saved: Ctrl+W asks, the focus on Save,
# which Orca names; Space answers Save and the node is in the file.
second_start "$files/net.tnet"
[[ $started -eq 0 ]] || fail "handing net.tnet over ended with status $started"
net=$(window "net" 30)
front "$net"
click "$net" 100 45                                   # the label field
m=$(mark)
typeit "Seaside"
keys Return
hears_within "$m" "Node Seaside made"
keys Escape
m=$(mark)
chord ctrl w
window "Save" 20 >/dev/null
hears_within "$m" "Save push button"
never_said "$m" "Don.t Save push button|Cancel push button" "another button than the default as the focus"
keys space
gone "net"
grep -q "Seaside" "$files/net.tnet" || fail "Space on Save did not save the net"

# The mail tools' choosers, each answered with a file that is there, its
# name typed key by key (the chooser's completion list opens on it) and
# Return: the window is active again, and Tab is said with where it went.
python3 -c "import sqlite3; c = sqlite3.connect('$files/mail.sqlite'); c.execute('create table items(a)'); c.commit()"
printf 'From ann@example.org Mon Jan  4 10:00:00 2027\nSubject: Plans\n\nSee you.\n' >"$files/inbox.mbox"
manager=$(window "Tavrola Manager")
# Opens item $1 (from 0) of the Developer menu from the start window; the
# window titled $2 that it opens.
developer_window() {
  front "$manager"
  chord alt d
  for _ in $(seq "$1"); do keys Down; done
  keys Return
  window "$2" 30
}
# Tab in the window in front is said: Orca says more than the key's name.
tab_is_said() {
  local m
  m=$(mark)
  keys Tab
  for _ in $(seq 100); do
    said "$m" | grep -qvx 'tab' && { hears_within "$m" "$1"; return 0; }
    sleep 0.1
  done
  fail "after $2, Orca said nothing of Tab: $(said "$m" | tr '\n' '|')"
}
analysis=$(developer_window 5 "Mail Analysis")
front "$analysis"
click "$analysis" 70 $(($(height_of "$analysis") - 700 + 50))   # Select Database
choose_typed "Select Database: choose a mail database, or name a new one" "$files/mail.sqlite"
tab_is_said "Add MBox File push button" "the database chosen"
reader=$(developer_window 0 "Mailbox Reader")
front "$reader"
click "$reader" 270 $(($(height_of "$reader") - 400 + 15))      # Open
choose_typed "Open" "$files/inbox.mbox"
window "inbox.mbox" 20 >/dev/null
tab_is_said "push button" "the mailbox chosen"

# A file another program holds for editing (a second program of its own
# runtime folder), handed to this one: the question about it, answered
# Read-Only, opens a window that Orca says with its title, read-only.
printf 'Plans for the holidays\n' >"$files/Holidays.txt"
hold_elsewhere Holidays.txt Holidays
settle 1
open_read_only Holidays.txt Holidays
hears_within "$answered" "Holidays (read-only) frame"
kill "$holder_pid" 2>/dev/null || true

# A file refused as it is chosen (no text file): the alert that comes just
# after the chooser is said whole, each time, not as its button alone.
cp "$data/photo.png" "$files/"
for _ in 1 2 3 4; do
  front "$manager"
  chord ctrl o
  m=$(mark)
  choose_typed "Open" "$files/photo.png"
  alert=$(window "Alert" 20)
  hears_within "$m" "It is not a text file"
  hears_within "$m" "photo.png"
  front "$alert"
  keys Return
  gone "Alert"
done

kill "$tavro_pid" 2>/dev/null || true
echo "orca-windows: passed"
