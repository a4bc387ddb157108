#!/usr/bin/env bash
# The start's mending of a save cut short whose file lies on a share that
# holds the calls on the save's copy of the old bytes (held-disk, a FUSE file
# system of the test's own, as a network share whose server stopped): the
# mending waits in the box with Stop while the windows answer; Stop (Escape)
# says in an alert that it was stopped, and the start goes on, its window
# taking what is typed; a SIGTERM then keeps the work and the program's
# process is gone within the grace with status 0, the held look a child
# process's. Once the share answers, the record and the copy are as they
# were, for the next start. Skipped (77), saying why, where held-disk was
# not built (libfuse3-dev), the superuser or /dev/fuse is missing, or no
# FUSE file system can be mounted.
#
#   tests/e2e/held-disk-start-mend-exit.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-start-mend-exit
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"

start_share_session "$work/mounts/share"
printf 'The plan\n' >"$share/plan.txt"
left=.tavro-old-Qw3rT7
printf 'The plan\n' >"$backing/$left"
plan="$share/plan.txt"
[[ $plan =~ ^[A-Za-z0-9/._-]+$ ]] || skip "the share's path $plan needs escaping in a record"
mkdir -p "$kept_folder"
# A save in place of plan.txt whose copy of the old bytes was whole: the
# record names the file as the program sees it on the share.
record="$kept_folder/.tavro-write-Zx8cV2"
printf 'tavro write in place 2\nfile %s\ninode %s\nvolume -\nmode 644\ncopy %s\nold 9 00\n' \
  "$plan" "$(stat -c '%d %i' "$plan")" "$share/$left" >"$record"
cp "$record" "$work/record-before"
cp "$backing/$left" "$work/left-before"

# The share holds the calls on the copy: the start's mending waits in its
# box, the disk holding its worker's child.
printf '%s' "$left" >"$hold"
before=$(boxes)
start_tavro other.txt
box=$(new_box 30 "the start")
window other 30 >/dev/null
child=$(held_child "$tavro_pid" 10 "the start")

# Stop: an alert says the mending was stopped, and the start goes on.
front "$box"
keys Escape
alert=$(window "Alert" 10)
front "$alert"
keys Return
gone "Alert"
type_unsaved other "Typed here" 60
gone_process "$child" && fail "the held look ended before the disk answered"

# A SIGTERM while the disk still holds the look: the work is kept, and the
# program's process is gone within the grace.
kill -TERM "$tavro_pid"
kept=""
for _ in $(seq 100); do
  kept=$(find "$kept_folder" -name 'other *.txt' 2>/dev/null | head -n1)
  [[ -n "$kept" ]] && break
  sleep 0.05
done
[[ -n "$kept" ]] || fail "the work was not kept within 5 seconds of the SIGTERM"
contains "$kept" "Typed here"
ends_within 5 "the SIGTERM while the disk held the start's mending"
ended_with_0 "the SIGTERM while the disk held the start's mending"

# The disk answers: the held child ends alone, and the record and the copy
# are as they were, for the next start.
held_child_ends_once_answered
cmp -s "$record" "$work/record-before" || fail "the record of the save cut short was changed or taken away"
cmp -s "$backing/$left" "$work/left-before" || fail "the copy of the old bytes was changed"
contains "$backing/plan.txt" "The plan"
echo "$e2e_name: passed"
