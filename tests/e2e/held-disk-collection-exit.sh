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
hand_over_held "$share/grids" "the folder of grids"

# The windows answer meanwhile; a SIGTERM while the disk holds the walk
# keeps the work of both windows and is gone within the grace; the disk
# answering, the held child ends alone and the edit lock goes.
held_then_term_keeps_both "the walk of the folder of grids" grids
echo "$e2e_name: passed"
