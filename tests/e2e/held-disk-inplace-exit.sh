#!/usr/bin/env bash
# A Save of a file of two names on a share (held-disk, a FUSE file system of
# the test's own), which the save writes where it stands, held by the share
# inside its write of the file's new bytes, as a network share whose server
# stopped mid-save: a SIGTERM keeps every window's work and the program's
# process is gone within the grace, with status 0, while the disk still
# holds the write. The call held is a child process's, which ends alone
# once the disk answers; the next start mends the save cut short and says
# so, and the file is then the old text or the new one, whole, under both
# its names, nothing of the save left beside it but what the mending kept
# aside (the copy of the old text, where the new one stands). Skipped (77), saying why, where held-disk was not built
# (libfuse3-dev), the superuser or /dev/fuse is missing, or no FUSE file
# system can be mounted.
#
#   tests/e2e/held-disk-inplace-exit.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-inplace-exit
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"

start_share_session "$work/share"
# A second name: the save writes the file where it stands.
ln "$backing/notes.txt" "$backing/notes, other name.txt"
cp "$backing/notes.txt" "$work/old.txt"
start_tavro "$share/notes.txt" other.txt
type_unsaved notes "Typed on the share" 60
type_unsaved other "Typed here" 60
before=$(boxes)

# The share holds the writes of bytes to the file itself: the save's copy
# of the old bytes is made, and its first piece over the file held.
printf 'write /notes.txt\n' >"$hold"

# A SIGTERM while the disk holds the write in place: the work is kept, and
# the program's process is gone within the grace, the disk still holding.
save_held_then_term "the save's write in place"
kept_notes=$(find "$kept_folder" -name 'notes *.txt' | head -n1)

# The disk answers: the held child ends alone.
held_child_ends_once_answered
records=$(compgen -G "$kept_folder/.tavro-write-*" || true)
[[ -n "$records" ]] || fail "no record of the save cut short was left to mend it by"

# The next start mends it, says so, and the file is whole, old or new.
start_tavro
front "$(window "Alert" 30)"
keys Return
gone "Alert"
dismiss_kept_notice 30
[[ -z "$(compgen -G "$kept_folder/.tavro-write-*" || true)" ]] || fail "the record of the save cut short is still there"
# Where the new text stands (the held write landed whole once the disk
# answered), the copy of the old text stays beside it, named in the words.
aside='\.tavro-cut-.*'
if cmp -s "$backing/notes.txt" "$work/old.txt"; then
  echo "$e2e_name: the old text put back"
else
  contains "$backing/notes.txt" "Typed on the share"
  cmp -s "$backing/notes.txt" "$kept_notes" || fail "notes.txt is neither the old text nor the new one, whole"
  for copy in "$backing"/.tavro-old-*; do
    [[ -e "$copy" ]] || continue
    cmp -s "$copy" "$work/old.txt" || fail "$copy does not hold the old text whole"
    aside='\.tavro-old-.*'
  done
  echo "$e2e_name: the new text kept whole"
fi
cmp -s "$backing/notes.txt" "$backing/notes, other name.txt" || fail "the file's two names hold different texts"
left=$(ls -A "$backing" | grep -v -x -e notes.txt -e "notes, other name.txt" -e "$aside" || true)
[[ -z "$left" ]] || fail "the save cut short left beside the file: $left"
kill -TERM "$tavro_pid"
ends_within 10 "the SIGTERM of the next start"
ended_with_0 "the SIGTERM of the next start"
echo "$e2e_name: passed"
