#!/usr/bin/env bash
# A grid window's Compare dialog reading its second grid from a disk that
# stops answering (held-disk, a FUSE file system of the test's own, holding
# the reads of that grid's file inside their answer, as a network share
# whose server stopped): the read waits in the box with Stop, the disk
# holding the child that reads, while the windows answer (one on the share
# with unsaved work, one of this disk). A SIGTERM then keeps every window's
# work and the program's process is gone within the grace, with status 0,
# while the disk still holds the read. Skipped (77), saying why, where
# held-disk was not built (libfuse3-dev), the superuser or /dev/fuse is
# missing, or no FUSE file system can be mounted.
#
#   tests/e2e/held-disk-compare-exit.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-compare-exit
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"

start_with_both_typed "$work/mounts/share"
# Written beside the share, so that no page of it is cached on the mount.
large_grid "$backing/second.tgrid" 3 2
large_grid "$files/first.tgrid" 3 2

# The grid of this disk, handed over by a second start; its Compare, with
# no second grid yet, opens the dialog, whose Open Grid (the default button)
# asks for the second grid.
second_start "$files/first.tgrid"
[[ $started -eq 0 ]] || fail "handing the grid over ended with status $started"
grid=$(window first 30)
front "$grid"
keys alt+a
keys Return
dialog=$(window Compare 20)
front "$dialog"
keys Return
chooser=$(window "Open a grid for comparison" 20)
front "$chooser"

# The share holds the reads of the second grid's file (its looks answer, so
# that the chooser closes): the read waits in the box.
printf '%s' 'read /second.tgrid' >"$hold"
before=$(boxes)
keys ctrl+a
typeit "$share/second.tgrid"
keys_now Return
new_box 10 "the read of the second grid" >/dev/null

# The windows answer meanwhile: the main thread is never the one the disk
# holds.
main_thread_not_held "the read of the second grid"

# A SIGTERM while the disk holds the read: the work of both texts is kept,
# and the program's process is gone within the grace.
term_while_held_keeps_the_work "the read of the second grid"

# The disk answers: the held read ends alone, the edit lock goes, and
# nothing is left beside the share's files.
rm -f "$hold"
lock_gone_once_answered
share_file_as_saved "the held read of the second grid" second.tgrid
echo "$e2e_name: passed"
