#!/usr/bin/env bash
# A collection whose grids lie on a disk that stops answering (held-disk, a
# FUSE file system of the test's own, holding every answer as a network
# share whose server stopped), its rows added and not saved, beside a text
# on the share and one of this disk with unsaved work. A SIGTERM while the
# whole share is held keeps every window's work, the collection's with
# each grid named as it was last known, and the program's process is gone
# within the grace with status 0: the looks at the grids' files are made
# by a child process, which ends alone once the disk answers. Skipped (77),
# saying why, where held-disk was not built (libfuse3-dev), the superuser or
# /dev/fuse is missing, or no FUSE file system can be mounted.
#
#   tests/e2e/held-disk-collection-keep-exit.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-collection-keep-exit
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"

start_with_both_typed "$work/mounts/share"
grids_on_the_share

# The folder of grids handed over by a second start and opened as a
# collection while the share answers: a window of two rows, not saved.
windows_before=$(xdotool search --all --onlyvisible --pid "$tavro_pid" --name '.' 2>/dev/null | sort || true)
second_start "$share/grids"
[[ $started -eq 0 ]] || fail "handing the folder of grids over ended with status $started"
collection=
for _ in $(seq 600); do
  collection=$(comm -13 <(echo "$windows_before") \
    <(xdotool search --all --onlyvisible --pid "$tavro_pid" --name '.' 2>/dev/null | sort || true) | head -n1)
  [[ -n "$collection" ]] && break
  sleep 0.05
done
[[ -n "$collection" ]] || fail "the folder of grids did not open as a collection within 30 seconds"

# The whole share holds every call from now on; a SIGTERM keeps the work
# of every window and the program is gone within the grace.
touch "$hold"
kill -TERM "$tavro_pid"
kept_within_the_grace "Typed on the share" "Typed here"
ends_within 5 "the SIGTERM while the disk held the collection's grids"
ended_with_0 "the SIGTERM while the disk held the collection's grids"
kept_collection=$(find "$kept_folder" -name '*.tgrids' 2>/dev/null | head -n1)
[[ -n "$kept_collection" ]] || fail "the collection's work was not kept"
contains "$kept_collection" "Ann.tgrid"
contains "$kept_collection" "Ben.tgrid"

# The disk answers: the held children end alone, the edit lock goes, and
# nothing is left beside the share's files.
rm -f "$hold"
lock_gone_once_answered
share_file_as_saved "the SIGTERM while the disk held the collection's grids" grids
echo "$e2e_name: passed"
