#!/usr/bin/env bash
# A folder of grids on a disk that stops answering (held-disk, a FUSE file
# system of the test's own, holding the calls on the folder's entries inside
# their answer, as a network share whose server stopped), handed over by a
# second start to open as a collection: its walk waits in the box with Stop,
# the disk holding the child that looks at its first entry, while the
# windows answer (one on the share with unsaved work, one of this disk). A
# SIGTERM then keeps every window's work and the program's process is gone
# within the grace, with status 0, while the disk still holds the look: the
# call held is a child process's, which ends alone once the disk answers. Then the edit lock goes from the share and nothing
# is left beside its files. Skipped (77), saying why, where held-disk was not
# built (libfuse3-dev), the superuser or /dev/fuse is missing, or no FUSE
# file system can be mounted.
#
#   tests/e2e/held-disk-collection-exit.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-collection-exit
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"

start_with_both_typed "$work/mounts/share"
grids_on_the_share

# The share holds every call on the folder's entries (the folder itself
# answers, and so do the other files of the share): the open of the folder,
# handed over by a second start, waits in the box, the disk holding the
# walk's look at its first entry.
printf '%s' '/grids/' >"$hold"
before=$(boxes)
second_start "$share/grids"
[[ $started -eq 0 ]] || fail "handing the folder of grids over ended with status $started"
new_box 10 "the open of the folder of grids" >/dev/null
held_child "$tavro_pid" 10 "the open of the folder of grids" >/dev/null

# The windows answer meanwhile: the main thread is never the one the disk
# holds (and the hold watch would tell a hold of it past half a second).
main_thread_not_held "the walk of the folder of grids"

# A SIGTERM while the disk holds the walk: the work of both windows is
# kept, and the program's process is gone within the grace.
term_while_held_keeps_the_work "the walk of the folder of grids"

# The disk answers: the held child ends alone, the edit lock goes, and
# nothing is left beside the share's files.
rm -f "$hold"
lock_gone_once_answered
share_file_as_saved "the held open of the folder of grids" grids
echo "$e2e_name: passed"
