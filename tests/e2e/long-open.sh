#!/usr/bin/env bash
# A long open on a private X display: a collection whose grids are missing,
# its box "Opening …" showing and its question "Another grid is
# missing" up. A second start meanwhile (a file double-clicked) is answered
# at once and ends: one program, which opens the file once the open is over.
# A SIGTERM meanwhile ends the program at once with status 0, the open
# stopped and the other window's unsaved text kept; nothing spins while the
# question waits.
#
#   tests/e2e/long-open.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=long-open
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool
start_display
make_home
cd "$files"

# Nothing spins while the question $1 waits: the program takes a few
# processor ticks in a second, not a core's hundred.
waits_still() {
  local before after
  settle 0.3
  before=$(busy_mark "$tavro_pid")
  sleep 1
  after=$(busy_mark "$tavro_pid")
  (( ${after##* } - ${before##* } < 30 )) ||
    fail "the program took $(( ${after##* } - ${before##* } )) ticks in a second while \"$1\" waited"
}
# How many programs run in this session's home (other sessions may run
# their own beside it); a process a program forked for its file calls,
# whose parent is one of them, is no program of its own.
tavro_count() {
  local p n=0 all
  all=" $(pgrep -d ' ' -f -x "$tavro.*" || true) "
  for p in $all; do
    [[ $all == *" $(awk '/^PPid:/ {print $2}' "/proc/$p/status" 2>/dev/null) "* ]] && continue
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -Fqx "HOME=$home" && n=$((n + 1))
  done
  echo "$n"
}

missing_collection "$files/first.tgrids" 3
missing_collection "$files/second.tgrids" 3
printf 'As saved\n' >"$files/other.txt"
printf 'Holidays\n' >"$files/holidays.txt"
start_tavro other.txt
other=$(window "other" 20)
front "$other"
click "$other" 100 100
keys ctrl+End
typeit "Typed beside the open"
window "other\\*" 5 >/dev/null

# A second start while the open asks: answered at once, one program.
open_until_the_question first.tgrids
second_start holidays.txt
[[ $started -eq 0 ]] || fail "the second start during the open ended with status $started"
[[ $(tavro_count) -eq 1 ]] || fail "a second program runs beside the first"
xdotool search --onlyvisible --name '^holidays$' >/dev/null 2>&1 && fail "the file opened inside the open"
waits_still "Another grid is missing"
# The rest skipped, the open tells which grids were not found, ends, and
# the file handed over opens after it.
front "$question"
keys_now Escape
alert=$(window "Alert" 30)
waits_still "Grids not found"
front "$alert"
keys_now Return
window "first" 30 >/dev/null
window "holidays" 30 >/dev/null
[[ $(tavro_count) -eq 1 ]] || fail "a second program runs beside the first"

# A SIGTERM while the open asks ends the program at once.
open_until_the_question second.tgrids
kill -TERM "$tavro_pid"
ends_within 10 "SIGTERM while an open asked a question"
ended_with_0 "SIGTERM while an open asked a question"
kept=$(find "$home/Documents/Tavrola/Unsaved Work" -name 'other *.txt' 2>/dev/null | head -n1)
[[ -n "$kept" ]] || fail "the other window's unsaved text was not kept"
contains "$kept" "Typed beside the open"
find "$home/Documents/Tavrola/Unsaved Work" -name 'second*' | grep -q . && fail "the stopped open was kept"
echo "long-open: passed"
