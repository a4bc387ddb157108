#!/usr/bin/env bash
# The looks of an open on a disk that stops answering (held-disk, a FUSE
# file system of the test's own, holding every call on the share inside its
# answer, as a network share whose server stopped): with the share held, a
# file of another disk opens, its look at the share's window's file given
# up after a moment, and plan.txt on the share, handed over by a second
# start, waits in its box with the worker held on its first look. A SIGTERM
# then keeps every window's work and the program's process is gone within
# the grace, with status 0, while the disk still holds the looks: the calls
# held are child processes', which end alone once the disk answers. Then
# the edit lock goes from the share and nothing is left beside its files;
# the next start offers the work kept. Skipped (77), saying why, where
# held-disk was not built (libfuse3-dev), the superuser or /dev/fuse is
# missing, or no FUSE file system can be mounted.
#
#   tests/e2e/held-disk-open-exit.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-open-exit
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"

start_with_both_typed "$work/mounts/share"
printf 'The plan\n' >"$share/plan.txt"

# The share holds everything: a file of this disk opens all the same, the
# look at the notes window's file on the share left held behind.
touch "$hold"
printf 'Here\n' >"$files/here.txt"
front "$(window 'other\*' 10)"
open_file "$files/here.txt"
window here 20 >/dev/null

# plan.txt on the share, handed over by a second start: its open waits in
# the box, the disk holding its first look.
before=$(boxes)
second_start "$share/plan.txt"
[[ $started -eq 0 ]] || fail "handing plan.txt over ended with status $started"
new_box 5 "the first look at plan.txt" >/dev/null
held_child "$tavro_pid" 10 "the open of plan.txt" >/dev/null

# A SIGTERM while the disk holds the looks: the work of both windows is
# kept, and the program's process is gone within the grace.
kill -TERM "$tavro_pid"
kept_within_the_grace "Typed on the share" "Typed here"
ends_within 5 "the SIGTERM while the disk held the open's looks"
ended_with_0 "the SIGTERM while the disk held the open's looks"

# The disk answers: the held children end alone, the edit lock goes, and
# nothing is left beside the share's files.
rm -f "$hold"
lock_gone_once_answered
share_file_as_saved "the held open" plan.txt
echo "$e2e_name: passed"
