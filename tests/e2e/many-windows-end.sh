#!/usr/bin/env bash
# A SIGTERM that comes once a collection's batch has opened a thousand
# windows ends the program within 2.5 seconds, with status 0 and the
# unsaved work kept, on a private X display under a window manager: the
# end keeps the work and leaves the windows to the process's exit instead
# of closing them one by one. A collection of 250 small grids is opened,
# every grid selected, Socio › Analyze clicked and the question about the
# thousand windows answered Open; once they are all on the screen, the
# signal comes.
#
#   tests/e2e/many-windows-end.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=many-windows-end
source "$(dirname "$0")/e2e-kit.sh"
start_session python3

# 250 grids of 4 elements and 4 constructs: the batch's four analyses open
# 1,000 windows, each quickly.
start_batch_over_unsaved_notes 250 4 4
open_at_question 30
# Every window of the batch on the screen, and its box gone: the batch is done.
opened=0
for _ in $(seq 6000); do
  opened=$(count_windows)
  ((opened >= 1000)) && ! xdotool search --onlyvisible --name '^Tavro$' >/dev/null 2>&1 && break
  sleep 0.1
done
((opened >= 1000)) || fail "the batch opened $opened windows, not 1,000"
settle
socket=$(find "$home/run" -type s | head -n1)
[[ -n "$socket" ]] || fail "the program has no single-instance socket"
term_ends_promptly "the batch's $opened windows"
unsaved_notes_kept "Typed before the batch"
[[ ! -e "$socket" ]] || fail "the single-instance socket $socket was left behind"
echo "many-windows-end: passed ($opened windows, ended in $took ms)"
