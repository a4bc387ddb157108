#!/usr/bin/env bash
# The looks before an open and a save, on a disk that stops answering for
# them alone (held-disk, the FUSE file system of the test's own, holding
# only the calls the test names), while the main thread is never held (the
# hold watch). The hand-over of plan.txt on the share, whose first look
# there the disk holds, and its open through the chooser, whose look for another
# program's lock beside it the disk holds: the box with Stop shows within
# its delay, Escape gives the open up in an alert, nothing opens, not even
# once the disk answers, and the other windows take typing meanwhile. The
# Save of notes.txt on the share, whose read of the file's bytes (the look
# at whether another program changed them) the disk holds: the box, Escape,
# the save given up in an alert, the file as it was and the window's changes
# kept. A file of another disk opens while the share holds everything, and
# a SIGTERM then keeps every window's work and ends the program within
# the grace, the disk still holding the looks. Skipped
# (77), saying why, where held-disk was not built (libfuse3-dev), the
# superuser or /dev/fuse is missing, or no FUSE file system can be mounted.
#
#   tests/e2e/held-disk-looks.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-looks
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"
# The box of the wait on $1, shown within 5 seconds: Escape stops it, and
# the alert that says what was given up is answered.
stopped_in_words() {
  local box alert
  box=$(new_box 5 "$1")
  front "$box"
  keys Escape
  alert=$(window Alert 10)
  front "$alert"
  keys Return
  gone Alert
}

start_with_both_typed "$work/mounts/share"
printf 'The plan\n' >"$share/plan.txt"
before=$(boxes)

# The disk holds everything; plan.txt is handed over by a second start: the
# open's first look at the share is held.
touch "$hold"
second_start "$share/plan.txt"
[[ $started -eq 0 ]] || fail "handing plan.txt over ended with status $started"
stopped_in_words "the first look at plan.txt"
type_unsaved other " and" 10
rm -f "$hold"

# The disk holds whatever looks at plan.txt's lock; the file opens through
# the chooser.
printf '%s' '.~tavro-lock.plan.txt' >"$hold"
front "$(window 'other\*' 10)"
open_file "$share/plan.txt"
stopped_in_words "the look for plan.txt's lock"
# Still held: the windows answer, and plan.txt did not open.
type_unsaved other " and more" 10
xdotool search --all --onlyvisible --pid "$tavro_pid" --name '^plan' >/dev/null 2>&1 &&
  fail "plan.txt opened although its open was stopped"
# The disk answers: the look's late answer opens nothing.
rm -f "$hold"
settle 1
xdotool search --all --onlyvisible --pid "$tavro_pid" --name '^plan' >/dev/null 2>&1 &&
  fail "plan.txt opened once its disk answered, after its open was stopped"

# The disk holds the reads of notes.txt; its Save.
printf '%s' 'read /notes.txt' >"$hold"
front "$(window 'notes\*' 10)"
keys ctrl+s
stopped_in_words "the Save's look at notes.txt"
window 'notes\*' 5 >/dev/null
type_unsaved other " and then" 10
contains "$backing/notes.txt" "As saved"

# The disk holds everything: a file of this disk opens all the same, the
# look at the other window's file on the share given up after a moment.
: >"$hold"
printf 'Here\n' >"$files/here.txt"
front "$(window 'other\*' 10)"
open_file "$files/here.txt"
window here 20 >/dev/null

# A SIGTERM while the disk still holds the looks: the work of both windows
# is kept, and the program is gone within the grace, the looks held being
# child processes', which end alone once the disk answers.
kill -TERM "$tavro_pid"
kept_within_the_grace "Typed on the share" "Typed here and and more and then"
ends_within 5 "the SIGTERM while the disk held the looks"
ended_with_0 "the SIGTERM while the disk held a look"
rm -f "$hold"
lock_gone_once_answered
share_file_as_saved "the stopped open and save" plan.txt
echo "$e2e_name: passed"
