#!/usr/bin/env bash
# A collection file on a disk that stops answering (held-disk, a FUSE file
# system of the test's own, as a network share whose server stopped) whose
# grids were moved within the share since it was saved, handed over by a
# second start: the search for them by length and creation time runs on a
# worker under the open's box, the disk holding the child that looks at
# the entries of the folder it searches, while the windows answer (one on
# the share with unsaved work, one of this disk). The whole share then held,
# a SIGTERM keeps every window's work and the program's process is gone
# within the grace, with status 0: the call held is a child process's,
# which ends alone once the disk answers. Skipped (77), saying why, where
# held-disk was not built (libfuse3-dev), the superuser or /dev/fuse is
# missing, or no FUSE file system can be mounted.
#
#   tests/e2e/held-disk-collection-search-exit.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-collection-search-exit
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"

start_with_both_typed "$work/mounts/share"
grids_on_the_share
# The collection names its grid where it was saved, grids/Moved.tgrid,
# which is no longer there: it is looked for in the folder of grids and
# the folders within.
printf '\xEF\xBB\xBF\tS\t0\tMoved\t1\t1.0\t\nG\t1\n%s  0 0 0\n' "$(file_url "$share/grids/Moved.tgrid")" \
  >"$share/grids/Moved.tgrids"

# The share holds every call on the folder within the folder of grids (the
# collection file and the grid's own place answer): the search, reaching
# that folder among the entries it looks at, waits in the box.
printf '%s' '/grids/inner' >"$hold"
hand_over_held "$share/grids/Moved.tgrids" "the collection"
# From now on the whole share is held.
: >"$hold"

# The windows answer meanwhile; a SIGTERM while the disk holds the search
# keeps the work of both windows and is gone within the grace; the disk
# answering, the held child ends alone and the edit lock goes.
held_then_term_keeps_both "the search for the collection's grids" grids
echo "$e2e_name: passed"
