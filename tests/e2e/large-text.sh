#!/usr/bin/env bash
# Large files that do not read as their own kind, opened on a private X
# display with a window manager: a 34 MB net without its node types, which
# falls back to plain text, is refused in words within seconds (a text window
# opens only what it can show at once), the program still answers (a small
# text opens through File › Open); a 16 MB tab-separated text opens, and
# after its Select All and after its Ctrl+End the start window still makes a
# new window at once; Quit ends the program with status 0. A 64 MB net
# typed into is kept whole by a SIGTERM under an address-space limit 40 MB
# above what the program takes.
#
#   tests/e2e/large-text.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=large-text
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool python3 prlimit
start_display
make_home "files with space"
cp "$data/notes.txt" "$files/"
# The sample net without its node-type section ("T" and the lines it counts),
# its node lines repeated to 34 MB.
python3 - "$data/net.tnet" "$files/large.tnet" <<'PY'
import sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
t = next(i for i, l in enumerate(lines) if l.startswith("T\t"))
kept = lines[:t] + lines[t + 1 + int(lines[t].split("\t")[1]):]
node = "0\t0\t40\t40\t35\t19\tIdea with a longer label\t\n"
with open(sys.argv[2], "w", encoding="utf-8") as f:
    f.write("\n".join(kept) + "\n")
    f.write(node * (34_000_000 // len(node)))
PY
[[ $(stat -c %s "$files/large.tnet") -gt 33000000 ]] || fail "the large net was not written"

cd "$files"
start_tavro large.tnet

# One alert says why the net cannot be read and that the text is too large
# to show; OK is its default button.
opened=$(date +%s)
a=$(window "Alert" 30)
front "$a"
keys Return
gone "Alert"
(( $(date +%s) - opened <= 30 )) || fail "the large net took more than 30 seconds to be refused"
if xdotool search --onlyvisible --name '^large\*?$' >/dev/null 2>&1; then fail "the large net opened as text"; fi

# The program answers: a small text opens through File › Open from the start window.
manager=$(window "Tavrola Manager" 10)
front "$manager"
open_file "$files/notes.txt" 10
notes=$(window "notes" 10)

# A 16 MB text of tab-separated lines (under the text window's 16 MiB), which
# held the program for minutes once it showed, and at Select All and Ctrl+End.
python3 - "$files/table.txt" <<'PY'
import sys
row = "0\t0\t40\t40\t35\t19\tIdea with a longer label\t\n"
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write("hello\n" + row * (16_000_000 // len(row)))
PY
front "$manager"
keys ctrl+o
d=$(window "Open" 10)
front "$d"
keys ctrl+a
typeit "$files/table.txt"
keys Return
gone "Open"
table=$(window "table" 30)

# The program answers after each key: Ctrl+N in the start window makes a new
# grid window within 10 seconds of $2 (the time the key before it was
# pressed, so that its own answer is timed too; when not given, the time
# the start window is in front), and the new window closes again.
answers() {
  local started=${2:-}
  front "$manager"
  [[ -n $started ]] || started=$(date +%s)
  keys ctrl+n
  local grid
  grid=$(window "Untitled" 10)
  (( $(date +%s) - started <= 10 )) || fail "the start window took more than 10 seconds to answer after $1"
  front "$grid"
  keys ctrl+w
  gone "Untitled"
}
answers "opening the large text"
front "$table"
pressed=$(date +%s)
keys_now ctrl+a
answers "Select All in the large text" "$pressed"
front "$table"
pressed=$(date +%s)
keys_now ctrl+End
answers "Ctrl+End in the large text" "$pressed"

front "$notes"
quit_ends 10

# A 64 MB net (2000 nodes, each with a note of 32000 characters) typed into
# and left unsaved, then the program held to 40 MB of address space above
# what it takes (prlimit --as) and ended by SIGTERM, as the session's end
# ends it: the net is kept whole, written as its Save writes it, a record
# at a time; before, its text was made whole first and was not kept
# ("std::bad_alloc").
python3 - "$data/net.tnet" "$files/big.tnet" <<'PY'
import sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
n = next(i for i, l in enumerate(lines) if l.startswith("N\t"))
note = "n" * 32000
with open(sys.argv[2], "w", encoding="utf-8") as f:
    f.write("\n".join(lines[:n]) + "\nN\t2000\t0\t-1\n")
    for i in range(2000):
        f.write("0\t0\t%d\t%d\t35\t19\tIdea %d\t%s\n" % (i % 50 * 60, i // 50 * 40, i, note))
    f.write("L\t0\t0\nG\t0\n")
PY
# Under the address sanitizer its quarantine keeps every block freed mapped
# (up to 256 MB), which the limit would count as the program's own: this
# start gives freed blocks back at once.
if [[ -n ${ASAN_OPTIONS:-} ]]; then tavro_env=("ASAN_OPTIONS=$ASAN_OPTIONS:quarantine_size_mb=0"); fi
start_tavro big.tnet
tavro_env=()
big=$(window "big" 120)
front "$big"
typeit "Extra"
keys Return
window "big\\*" 20 >/dev/null
vm=$(awk '/^VmSize:/ { print $2 }' /proc/"$tavro_pid"/status)
prlimit --pid "$tavro_pid" --as=$(( (vm + 40 * 1024) * 1024 ))
kill -TERM "$tavro_pid"
ends_within 60 "SIGTERM under the address-space limit"
ended_with_0 "SIGTERM under the address-space limit"
grep -q 'could not be kept' "$work/stderr" && fail "the large net was not kept under the limit"
kept=$(find "$home/Documents/Tavrola/Unsaved Work" -name 'big *.tnet' 2>/dev/null | head -n1)
[[ -n "$kept" ]] || fail "the large net was not kept"
[[ $(stat -c %s "$kept") -gt 64000000 ]] || fail "the kept net $kept is not whole"
grep -q $'\tExtra\t' "$kept" || fail "the kept net lacks the node typed"
[[ $(tail -c 2000 "$kept" | grep -c '^G') -ge 1 ]] || fail "the kept net does not end with its group section"
echo "large-text: passed"
