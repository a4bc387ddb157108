#!/usr/bin/env bash
# The open's mending of what a save cut short left (held-disk, a FUSE file
# system of the test's own, holding the calls on the share inside their
# answers, as a network share whose server stopped): beside a window of a
# file on the share with unsaved work, plan.txt on the share is handed over
# by a second start, and its open's worker is held by the share inside one
# of two looks ($3):
#   leftover   - the removal of a save's new file left beside plan.txt
#                (".tavro-new-…"), held at its look at that file;
#   cut-short  - the mending of a save of plan.txt cut short (its record in
#                the folder of kept work, its copy of the old bytes beside
#                it), held at its look at the copy;
# then the whole share is held. A SIGTERM keeps every window's work and the
# program's process is gone within the grace with status 0: the looks held
# are a child process's, which ends alone once the disk answers. Then the
# share holds what it held: plan.txt as it was, and what the save left
# beside it, which the stopped look did not take away. Skipped (77), saying
# why, where held-disk was not built (libfuse3-dev), the superuser or
# /dev/fuse is missing, or no FUSE file system can be mounted.
#
#   tests/e2e/held-disk-leftovers-exit.sh build/tavro build/tests/e2e/held-disk leftover
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}
look=${3:-leftover}

e2e_name="held-disk-leftovers-exit ($look)"
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"

start_with_both_typed "$work/mounts/share"
printf 'The plan\n' >"$share/plan.txt"

# What a save cut short left, made once the program runs: its start swept
# the share's folder when it opened notes.txt.
case $look in
  leftover)
    left=.tavro-new-Ab3dE9
    printf 'half a save\n' >"$backing/$left"
    ;;
  cut-short)
    left=.tavro-old-Qw3rT7
    printf 'The plan\n' >"$backing/$left"
    plan="$share/plan.txt"
    [[ $plan =~ ^[A-Za-z0-9/._-]+$ ]] || skip "the share's path $plan needs escaping in a record"
    mkdir -p "$kept_folder"
    # A save in place of plan.txt whose copy of the old bytes was whole:
    # the record names the file as the program sees it on the share.
    printf 'tavro write in place 2\nfile %s\ninode %s\nvolume -\nmode 644\ncopy %s\nold 9 00\n' \
      "$plan" "$(stat -c '%d %i' "$plan")" "$share/$left" >"$kept_folder/.tavro-write-Zx8cV2"
    ;;
  *) fail "no such look: $look" ;;
esac
cp "$backing/$left" "$work/left-before"

# The share holds the calls on what the save left: the open of plan.txt,
# handed over by a second start, waits in its box, the disk holding its
# worker in that look.
printf '%s' "$left" >"$hold"
before=$(boxes)
second_start "$share/plan.txt"
[[ $started -eq 0 ]] || fail "handing plan.txt over ended with status $started"
new_box 5 "the open of plan.txt" >/dev/null

# A thread of the program or of its children that the kernel holds waiting
# for the disk's answer, waited for up to $1 seconds after $2.
held_anywhere() {
  local p t c
  for _ in $(seq $(($1 * 20))); do
    for p in "$tavro_pid" $(for c in $(pgrep -P "$tavro_pid" || true); do echo "$c"; pgrep -P "$c" || true; done); do
      for t in /proc/"$p"/task/*; do
        [[ $(cat "$t/wchan" 2>/dev/null) == request_wait_answer ]] && return 0
      done
    done
    sleep 0.05
  done
  fail "nothing of the program was held by the disk within $1 seconds of $2"
}
held_anywhere 10 "the open of plan.txt"

# The whole share holds, then a SIGTERM: the work of both windows is kept,
# and the program's process is gone within the grace.
: >"$hold"
kill -TERM "$tavro_pid"
kept_within_the_grace "Typed on the share" "Typed here"
ends_within 5 "the SIGTERM while the disk held the open in that look"
ended_with_0 "the SIGTERM while the disk held the open in that look"

# The disk answers: the held child ends alone, the edit lock goes, and the
# share holds what it held before the open.
rm -f "$hold"
lock_gone_once_answered
share_file_as_saved "the held open" plan.txt "$left"
contains "$backing/plan.txt" "The plan"
cmp -s "$backing/$left" "$work/left-before" || fail "what the save left beside plan.txt was changed"
if [[ $look == cut-short ]]; then
  [[ -e "$kept_folder/.tavro-write-Zx8cV2" ]] || fail "the record of the save cut short went though nobody was told"
fi
echo "$e2e_name: passed"
