#!/usr/bin/env bash
# A grid too large for the program's memory (120 MB of text), opened under
# an address-space limit of 1.5 GiB (ulimit -v) on a private X display: the open is refused
# in words ("too large to open in this computer's memory"), read from the
# alert as a screen reader reads it; the program lives on, the other
# window's unsaved text stays whole in its window, and a SIGTERM after it
# ends the program with status 0 and that text kept.
#
#   tests/e2e/memory-open.sh build/tavro
set -euo pipefail

tavro_built=$(readlink -f "$1")
here="$(dirname "$(readlink -f "$0")")"

e2e_name=memory-open
source "$(dirname "$0")/e2e-kit.sh"
start_reading_session
cd "$files"

limit_memory "${E2E_MEMORY_LIMIT_KB:-1572864}"

# About 120 MB (the most a grid file may hold is 128 MiB): 1,100 constructs
# of 55,000 elements, each element's ratings the same run of digits.
python3 - "$files/huge.tgrid" 55000 1100 <<'PY'
import sys
ne, nc = int(sys.argv[2]), int(sys.argv[3])
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write("\ufeff\tGrid\t9#\t%d\t%d\tHuge\t\t\t2026-12-17\t08:14:22\t192.0.2.2\tTavrola V2.0\tTavroGrid\n" % (nc, ne))
    for c in range(nc):
        f.write("C%d\tR\t1\t0\t3\t1\t7\t\t1*\t3\tleft%d\t5*\t7\tright%d\t\n" % (c, c, c))
    ratings = "\t".join(str(k % 7) for k in range(nc))
    for e in range(ne):
        f.write("E%d\t1\t0\t%s\tElement %d\t\n" % (e, ratings, e))
    f.write("_UID\t02FC00000003147F3C54FF\n_Name\tHuge\n_MaxR\t7\n")
PY
(( $(stat -c %s "$files/huge.tgrid") > 110000000 )) || fail "the large grid was not written"
printf 'As saved\n' >"$files/notes.txt"

start_tavro notes.txt
type_unsaved notes "Typed before the large open"
second_start huge.tgrid
[[ $started -eq 0 ]] || fail "handing the large grid over ended with status $started"
alert=$(window "Alert" 120)
PYTHONUTF8=1 timeout 60 /usr/bin/python3 "$here/alert_words.py" '"huge.tgrid" cannot be opened' \
  "too large to open in this computer's memory" || fail "the alert did not say why in words"
front "$alert"
keys Return
gone "Alert"
kill -0 "$tavro_pid" 2>/dev/null || fail "the program ended after the refusal"
if xdotool search --onlyvisible --name '^huge\*?$' >/dev/null 2>&1; then fail "the large grid opened all the same"; fi
# The other window is whole: it still takes typing, its text there.
type_unsaved notes "Typed after the refusal"
term_ends_keeping 20 "the SIGTERM after the refusal" notes "Typed before the large open" "Typed after the refusal"
echo "memory-open: passed"
