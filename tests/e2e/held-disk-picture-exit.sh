#!/usr/bin/env bash
# A net on a disk that stops answering (held-disk, a FUSE file system of the
# test's own, holding the reads of the net's linked picture beside it inside
# their answer, as a network share whose server stopped), handed over by a
# second start to open: its picture's read waits in the open's box with
# Stop, the disk holding the child that reads it, while the windows answer
# (one on the share with unsaved work, one of this disk). A SIGTERM then
# keeps every window's work and the program's process is gone within the
# grace, with status 0, while the disk still holds the read: the call held
# is a child process's, which ends alone once the disk answers. Then the
# edit lock goes from the share and nothing is left beside its files.
# Skipped (77), saying why, where held-disk was not built (libfuse3-dev),
# the superuser or /dev/fuse is missing, or no FUSE file system can be
# mounted.
#
#   tests/e2e/held-disk-picture-exit.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}
data=$(cd "$(dirname "$0")/data" && pwd)

e2e_name=held-disk-picture-exit
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"

start_with_both_typed "$work/mounts/share"

# The net album.tnet on the share, of one node showing photo.png beside it,
# linked by an identifier made elsewhere (found by its name beside the net).
cp "$data/photo.png" "$share/photo.png"
tab=$'\t'
{
  printf '%s\n' "${tab}C${tab}9${tab}FFFFFF${tab}${tab}32" "T${tab}1"
  printf '%s\n' "0${tab}0${tab}Arial${tab}9${tab}1${tab}0${tab}008A00${tab}D8FFFF${tab}008A00${tab}008A00${tab}0${tab}0${tab}0${tab}${tab}Idea"
  printf '%s\n' "A${tab}0" "M${tab}0" "N${tab}1${tab}0${tab}-1"
  printf '%s\n' "P0${tab}0${tab}40${tab}40${tab}35${tab}19${tab}Photo${tab}"
  printf '%s\n' "file:///elsewhere/photo.png  0 0 0" "L${tab}0${tab}0" "G${tab}0"
} >"$share/album.tnet"

# The share holds the reads of the picture (the net itself answers, and so
# do the looks at the picture and the other files of the share): the open
# of the net, handed over by a second start, waits in the box, the disk
# holding the read of its picture, while the windows answer.
printf '%s' 'read /photo.png' >"$hold"
before=$(boxes)
second_start "$share/album.tnet"
[[ $started -eq 0 ]] || fail "handing the net over ended with status $started"
new_box 10 "the open of the net whose picture the disk holds" >/dev/null
held_child "$tavro_pid" 10 "the open of the net whose picture the disk holds" >/dev/null
main_thread_not_held "the read of the net's picture"

# A SIGTERM while the disk holds the read: the work of both windows is
# kept, and the program's process is gone within the grace.
term_while_held_keeps_the_work "the read of the net's picture"

# The disk answers: the held child ends alone, the edit lock goes, and
# nothing is left beside the share's files.
rm -f "$hold"
lock_gone_once_answered
share_file_as_saved "the held open of the net" album.tnet photo.png
echo "$e2e_name: passed"
