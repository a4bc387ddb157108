#!/usr/bin/env bash
# Collections whose grids lie on a disk that stops answering (held-disk, a
# FUSE file system of the test's own, holding every answer as a network
# share whose server stopped), their rows added and not saved, beside a
# text on the share and one of this disk with unsaved work. A SIGTERM while
# the whole share is held keeps every window's work, each collection's with
# each grid named as it was last known, and the program's process is gone
# within the grace with status 0: the looks at the grids' files are made
# by a child process, which ends alone once the disk answers, and the
# collections share one wait for them, not a wait each (six waits of the
# box's delay in turn outlasted the grace). Skipped (77),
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

# The folders of grids handed over by second starts and opened as
# collections while the share answers: windows of their rows, not saved.
for n in 2 3 4 5 6; do
  mkdir -p "$share/grids$n"
  large_grid "$share/grids$n/Cai$n.tgrid" 3 2
done
windows_before=$(xdotool search --all --onlyvisible --pid "$tavro_pid" --name '.' 2>/dev/null | sort || true)
for folder in grids grids2 grids3 grids4 grids5 grids6; do
  second_start "$share/$folder"
  [[ $started -eq 0 ]] || fail "handing the folder $folder over ended with status $started"
done
collections=0
for _ in $(seq 600); do
  collections=$(comm -13 <(echo "$windows_before") \
    <(xdotool search --all --onlyvisible --pid "$tavro_pid" --name '.' 2>/dev/null | sort || true) | wc -l)
  [[ $collections -ge 6 ]] && break
  sleep 0.05
done
[[ $collections -ge 6 ]] || fail "the six folders of grids did not open as collections within 30 seconds"

# The whole share holds every call from now on; a SIGTERM keeps the work
# of every window and the program is gone within the grace.
touch "$hold"
kill -TERM "$tavro_pid"
kept_within_the_grace "Typed on the share" "Typed here"
ends_within 5 "the SIGTERM while the disk held the collection's grids"
ended_with_0 "the SIGTERM while the disk held the collection's grids"
kept_collections=$(find "$kept_folder" -name '*.tgrids' 2>/dev/null | wc -l)
[[ $kept_collections -eq 6 ]] || fail "the work of $kept_collections collections out of 6 was kept"
kept_collection=$(grep -rl --include="*.tgrids" "Ann.tgrid" "$kept_folder" 2>/dev/null | head -n1 || true)
[[ -n "$kept_collection" ]] || fail "the first collection's work was not kept"
contains "$kept_collection" "Ben.tgrid"
for n in 2 3 4 5 6; do
  grep -rq --include="*.tgrids" "Cai$n.tgrid" "$kept_folder" || fail "the collection of grids$n was not kept with its grid"
done

# The disk answers: the held children end alone, the edit lock goes, and
# nothing is left beside the share's files.
rm -f "$hold"
lock_gone_once_answered
share_file_as_saved "the SIGTERM while the disk held the collection's grids" grids grids2 grids3 grids4 grids5 grids6
echo "$e2e_name: passed"
