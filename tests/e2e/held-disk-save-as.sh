#!/usr/bin/env bash
# Save As while a disk the program knows stops answering (a FUSE file system
# of the test's own, held-disk, whose every answer the test holds, as a
# network share waits on a server that has stopped): a text opened from the
# share through the Open chooser, then the disk held. A new grid opens
# (its window's edit locks are kept again, the share's among them, without
# holding the windows), and its Save As looks at the share, the last folder
# chosen: the box with Stop shows within its delay; Stop opens the chooser
# at home, and the grid is saved under a name typed there, beside the
# program's other files, while the disk still holds what looked at it. The
# main thread is never held meanwhile (the hold watch). A SIGTERM then keeps
# every window's work within the grace, and once the disk answers the
# program has ended with 0 and the text on the share is as it was. Skipped
# (77), saying why, where held-disk was not built (libfuse3-dev), the
# superuser or /dev/fuse is missing, or no FUSE file system can be mounted.
#
#   tests/e2e/held-disk-save-as.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-save-as
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"
# A folder of its own holds the mount: Qt's chooser looks at every entry of
# a folder it lists (typing a path lists the folders on the way), and one
# such look held by the share holds the chooser's close as well, until the
# share answers.
start_share_session "$work/mounts/share"
start_tavro other.txt
type_unsaved other "Typed here" 60
# The text on the share, opened through the chooser: its folder is the
# last chosen.
front "$(window 'other\*' 10)"
open_file "$share/notes.txt"
type_unsaved notes "Typed on the share" 60
before=$(boxes)

# The disk stops answering; a new grid, and its Save As.
touch "$hold"
front "$(window 'notes\*' 10)"
keys ctrl+n
front "$(window Untitled 30)"
keys ctrl+s
box=$(new_box 5 "the Save As")
front "$box"
keys Escape
# Stopped: the chooser opens at home, where the name is typed.
d=$(window "Save As" 20)
front "$d"
keys ctrl+a
typeit "$files/copy.tgrid"
keys Return
gone "Save As"
window copy 20 >/dev/null
[[ -s "$files/copy.tgrid" ]] || fail "the grid was not saved where its name was typed"
contains "$files/copy.tgrid" "TavroGrid"
# The windows answer while the disk holds what looked at it.
type_unsaved other " and more" 10

# A SIGTERM while the disk still holds: the work of both texts is kept
# within the grace.
kill -TERM "$tavro_pid"
kept_within_the_grace "Typed on the share" "Typed here and more"
# The disk answers again: the program is gone at once, the text as it was.
rm -f "$hold"
ends_within 10 "the SIGTERM once the disk answered"
ended_with_0 "the SIGTERM while the disk held"
contains "$backing/notes.txt" "As saved"
lacks "$backing/notes.txt" "Typed on the share"
echo "$e2e_name: passed"
