#!/usr/bin/env bash
# A window whose file is on a share (so its edit lock is there too), with
# unsaved work, while the whole share holds every answer (held-disk, a FUSE
# file system of the test's own, as a network share whose server stopped):
# a SIGTERM keeps every window's work and the program's process is gone
# within the grace, with status 0, though the lock's release cannot reach
# the share. Once the share answers again the lock file is gone (the
# process that held it for the program removes it), the file is as it was,
# and the next start offers the work kept. Skipped (77), saying why, where
# held-disk was not built (libfuse3-dev), the superuser or /dev/fuse is
# missing, or no FUSE file system can be mounted.
#
#   tests/e2e/held-disk-lock-exit.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-lock-exit
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"

start_with_both_typed "$work/share"

# The whole share holds every answer: a SIGTERM keeps the work, and the
# program's process is gone within the grace.
touch "$hold"
kill -TERM "$tavro_pid"
kept_within_the_grace "Typed on the share" "Typed here"
ends_within 5 "the SIGTERM while the share held every answer"
ended_with_0 "the SIGTERM while the share held every answer"

# The share answers: the lock of the ended program, there until then, goes
# from it, and the file is as it was, nothing left beside it.
[[ -e "$lock" ]] || fail "the lock went from the share while the share held every answer"
rm -f "$hold"
lock_gone_once_answered
share_file_as_saved "the end while the share was held"

# The next start offers the work kept.
next_start_offers_the_work_kept
echo "$e2e_name: passed"
