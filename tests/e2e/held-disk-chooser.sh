#!/usr/bin/env bash
# A chooser that lists a folder holding a mount whose disk stopped answering
# (a FUSE file system of the test's own, held-disk, whose every answer the
# test holds, as a network share waits on a server that has stopped): the
# listing is held by the disk in a child process, never in the program, and
# the chooser still closes at once, the main thread answering meanwhile (the
# hold watch), the window under it taking keys again. The next chooser lists
# a local folder while the disk still holds the last one's listing (a name
# begun in it is completed), and a path typed into the held share leaves the
# main thread answering each key. Then, a chooser open on a listing of the
# held share, a SIGTERM keeps the window's work and the program is gone
# within the grace with 0, while the disk still holds. Skipped (77), saying
# why, where held-disk was not built (libfuse3-dev), the superuser or
# /dev/fuse is missing, or no FUSE file system can be mounted.
#
#   tests/e2e/held-disk-chooser.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-chooser
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"
# Whether the held disk holds a look of the program's, in one of its
# threads or in a child process (where the program's own chooser makes its
# looks), waited for up to $1 seconds after $2.
listing_held() {
  local t p c
  for _ in $(seq $(($1 * 20))); do
    for t in /proc/"$tavro_pid"/task/* $(for c in $(pgrep -P "$tavro_pid" || true); do
                                          echo "/proc/$c"; for p in $(pgrep -P "$c" || true); do echo "/proc/$p"; done
                                        done); do
      [[ "${t##*/}" != "$tavro_pid" && "$(cat "$t/wchan" 2>/dev/null)" == request_wait_answer ]] && return 0
    done
    sleep 0.05
  done
  fail "the disk held no look of the program within $1 seconds of $2"
}

# How many windows of the program are on the screen.
shown_count() { xdotool search --all --onlyvisible --pid "$tavro_pid" 2>/dev/null | wc -l; }

# Closes the Open chooser $d (Escape closes its completion list first,
# where that is up).
close_open() {
  for _ in 1 2 3; do
    xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1 || break
    front "$d"
    keys Escape
    for _ in $(seq 40); do
      xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1 || break
      sleep 0.05
    done
  done
  gone "Open"
}

# The mount stands in a folder of its own, which the chooser lists: its
# listing looks at every entry, the mount among them.
start_with_other_typed "$work/mounts/share"
# A folder of files no chooser has listed yet.
mkdir -p "$files/later"
printf 'Third\n' >"$files/later/third.txt"

# The disk stops answering; the Open chooser lists the folder of the mount.
touch "$hold"
front "$(window 'other\*' 10)"
keys ctrl+o
d=$(window "Open" 20)
front "$d"
keys ctrl+a
typeit "$work/mounts/"
listing_held 20 "the listing of the mount's folder"
# Closed, while the disk holds its listing (Escape closes its completion
# list first, where that is up).
close_open
# The window under it answers, as the disk still holds the listing.
type_unsaved other " and more" 10

# The next chooser lists a local folder while the disk still holds the last
# one's listing: a name begun in it is completed (the first of the
# completion list taken), and the file so named opens.
front "$(window 'other\*' 10)"
keys ctrl+o
d=$(window "Open" 20)
front "$d"
# Keys sent are answered later on a loaded machine: a list still of the
# name's first letters may stand when Down comes, and the chooser then
# says that the name begun is not found (a box of its own, "Open" too).
# That box is answered and the name begun again.
open_count() { xdotool search --onlyvisible --name '^Open$' 2>/dev/null | wc -l; }
for attempt in 1 2 3; do
  keys ctrl+a
  shown=$(shown_count)
  typeit "later/thi"
  # The completion list is a window of its own, up once the folder is listed.
  for _ in $(seq 400); do
    (($(shown_count) > shown)) && break
    sleep 0.05
  done
  (($(shown_count) > shown)) || fail "no completion list came up for \"later/thi\""
  keys Down Return
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name '^third$' >/dev/null 2>&1 && break 2
    (($(open_count) > 1)) && break
    sleep 0.05
  done
  (($(open_count) > 1)) || break
  ((attempt < 3)) || fail "the completion of \"later/thi\" was never taken"
  keys Return
  for _ in $(seq 200); do
    (($(open_count) == 1)) && break
    sleep 0.05
  done
done
window "third" 20 >/dev/null
gone "Open"

# A path typed into the name field, into the held share: the main thread
# answers each key (the hold watch), the chooser closes.
front "$(window 'other\*' 10)"
keys ctrl+o
d=$(window "Open" 20)
front "$d"
keys ctrl+a
typeit "$work/mounts/share/no"
typeit "tes"
close_open
type_unsaved other " still" 10

# A chooser open on a listing of the held share: a SIGTERM keeps the
# window's work, and the program is gone within the grace while the disk
# still holds, with 0.
front "$(window 'other\*' 10)"
keys ctrl+o
d=$(window "Open" 20)
front "$d"
keys ctrl+a
typeit "$work/mounts/share/"
listing_held 20 "the listing of the share"
kill -TERM "$tavro_pid"
for _ in $(seq 100); do
  [[ -n "$(find "$kept_folder" -name 'other *.txt' 2>/dev/null)" ]] && break
  sleep 0.05
done
kept=$(find "$kept_folder" -name 'other *.txt' 2>/dev/null | head -n1 || true)
[[ -n "$kept" ]] || fail "the work was not kept within 5 seconds of the SIGTERM"
contains "$kept" "Typed here and more still"
ends_within 5 "the SIGTERM while the disk held a chooser's listing"
ended_with_0 "the SIGTERM while the disk held a chooser's listing"
rm -f "$hold"
echo "$e2e_name: passed"
