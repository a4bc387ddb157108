#!/usr/bin/env bash
# A window opened from a question, as the Orca screen reader speaks it
# (orca-kit.sh: Orca with a speech server that only logs), six times in
# the one run: a file another program holds for editing, chosen in File ›
# Open, asks first; its Read-Only opens a window that Orca names with its
# title, read-only, every time, and that stays the active window. The
# question stays up until that window is active: closed first, it left
# the start window active while the file was read, and Orca, having seen
# that one come and go, passed over the new window now and then.
#
#   tests/e2e/orca-read-only.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=orca-read-only
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/orca-kit.sh"
start_orca_session
need_tools xclip

# Another program holds the file for editing.
printf 'Plans for the holidays\n' >"$files/Holidays.txt"
hold_elsewhere Holidays.txt Holidays

start_tavro
manager=$(window_of "$tavro_pid" "Tavrola Manager" 30)
settle 1
for round in 1 2 3 4 5 6; do
  open_read_only Holidays.txt Holidays
  m=$answered
  said_within "$m" "Holidays (read-only) frame" ||
    fail "round $round: Orca did not name the window opened read-only; it said: $(said "$m" | tr '\n' '|')"
  gone "Open in Another Program"
  named_last_in_front "$m" "Holidays (read-only)" "round $round"
  front "$read_only"
  chord ctrl w
  gone "Holidays \\(read-only\\)"
done

kill "$holder_pid" 2>/dev/null || true
kill "$tavro_pid" 2>/dev/null || true
echo "orca-read-only: passed"
