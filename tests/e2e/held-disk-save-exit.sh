#!/usr/bin/env bash
# A Save whose write of bytes the disk holds inside its answer (held-disk,
# a FUSE file system of the test's own, holding the writes to the save's
# new file alone, as a network share whose server stopped mid-save): the
# kernel holds the call beyond any signal's reach, yet a SIGTERM keeps every
# window's work and the program's process is gone within the grace, with
# status 0, while the disk still holds the write, its edit lock on the share gone with it. The call
# held is a child process's, which ends alone once the disk answers,
# leaving the share's file as it was and nothing beside it; the next start
# offers the work kept. Skipped (77), saying why, where held-disk was not
# built (libfuse3-dev), the superuser or /dev/fuse is missing, or no FUSE
# file system can be mounted.
#
#   tests/e2e/held-disk-save-exit.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-save-exit
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"

start_with_both_typed "$work/share"
before=$(boxes)

# The share holds the writes of bytes to a save's new file: the Save's new
# file is begun, and its bytes held in the disk's answer.
printf 'write %s\n' .tavro-new- >"$hold"

# A SIGTERM while the disk holds the write: the work is kept, and the
# program's process is gone within the grace, the disk still holding.
save_held_then_term "the save's write"
[[ ! -e "$lock" ]] || fail "the ended program left its edit lock on the share"

# The disk answers: the held child ends alone, and the file is as it was,
# nothing left beside it.
held_child_ends_once_answered
share_file_as_saved "the save held at the end"

# The next start offers the work kept.
next_start_offers_the_work_kept
echo "$e2e_name: passed"
