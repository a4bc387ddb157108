#!/usr/bin/env bash
# A Save to a disk that stops answering (a FUSE file system of the test's
# own, held-disk, whose every answer the test holds, as a network share
# waits on a server that has stopped): the box with Stop shows within its
# delay and the main thread is never held meanwhile (the hold watch); Stop
# gives the save up, the window keeps its changes and the other window takes
# typing while the disk still holds the worker; a SIGTERM during a second
# such Save keeps every window's work within the grace, and once the disk
# answers the program has ended with 0 (a thread the kernel holds in the
# disk's answer holds the process's exit until then, beyond any signal's
# reach) and the file is as it was, nothing left beside it. Skipped (77),
# saying why, where held-disk was not built
# (libfuse3-dev), the superuser or /dev/fuse is missing, or no FUSE file
# system can be mounted.
#
#   tests/e2e/held-disk-save.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

e2e_name=held-disk-save
source "$(dirname "$0")/e2e-kit.sh"
skip() {
  echo "$e2e_name: skipped: $*"
  exit 77
}
[[ -n "$helper" && -x "$helper" ]] || skip "held-disk was not built: libfuse3-dev is missing (dev/install-deps installs it)"
[[ $(id -u) -eq 0 ]] || skip "mounting the test's own FUSE file system needs the superuser"
[[ -c /dev/fuse ]] || skip "there is no /dev/fuse"
for tool in fusermount mountpoint; do
  command -v "$tool" >/dev/null || skip "$tool is missing (dev/install-deps installs it)"
done
need_tools Xvfb openbox xdotool

backing="$work/backing"
share="$work/share"
hold="$work/hold"
mkdir -p "$backing" "$share"
"$helper" "$backing" "$share" "$hold" -f >"$work/mount" 2>&1 &
fuse_pid=$!
for _ in $(seq 200); do mountpoint -q "$share" && break; sleep 0.05; done
mountpoint -q "$share" || skip "no FUSE file system can be mounted here: $(tail -n1 "$work/mount")"
unmount_then_cleanup() {
  local status=$?
  set +e
  rm -f "$hold"
  cd /
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait "${pids[@]}" 2>/dev/null
  fusermount -u "$share" 2>/dev/null || fusermount -u -z "$share" 2>/dev/null
  kill "$fuse_pid" 2>/dev/null
  wait "$fuse_pid" 2>/dev/null
  (exit "$status")
  cleanup
}
trap unmount_then_cleanup EXIT

start_display
make_home
kept_folder="$home/Documents/Tavrola/Unsaved Work"
printf 'As saved\n' >"$share/notes.txt"
printf 'Other\n' >"$files/other.txt"
cd "$files"
start_tavro "$share/notes.txt" other.txt
type_unsaved notes "Typed on the share" 60
type_unsaved other "Typed here" 60

# The visible windows titled as the box is, one id a line.
boxes() { xdotool search --all --onlyvisible --pid "$tavro_pid" --name '^Tavro$' 2>/dev/null | sort || true; }
before=$(boxes)
# The box that shows after the Save, waited for up to $1 seconds.
new_box() {
  local now
  for _ in $(seq $(($1 * 20))); do
    now=$(comm -13 <(echo "$before") <(boxes) | head -n1)
    [[ -n "$now" ]] && { echo "$now"; return 0; }
    sleep 0.05
  done
  fail "no box showed within $1 seconds of the Save"
}

# The disk stops answering; Save.
touch "$hold"
front "$(window notes 10)"
keys ctrl+s
box=$(new_box 5)
front "$box"
keys Escape
for _ in $(seq 100); do [[ -z "$(comm -13 <(echo "$before") <(boxes))" ]] && break; sleep 0.05; done
[[ -z "$(comm -13 <(echo "$before") <(boxes))" ]] || fail "the box stayed after Escape"
window 'notes\*' 5 >/dev/null
# The worker still waits on the disk: the other window takes typing.
type_unsaved other "Typed while the disk held the save" 10
contains "$backing/notes.txt" "As saved"

# A second Save, and a SIGTERM while it waits on the disk: the work of both
# windows is kept within the grace.
front "$(window 'notes\*' 10)"
keys ctrl+s
new_box 5 >/dev/null
kill -TERM "$tavro_pid"
for _ in $(seq 100); do
  [[ -n "$(find "$kept_folder" -name 'other *.txt' 2>/dev/null)" && -n "$(find "$kept_folder" -name 'notes *.txt' 2>/dev/null)" ]] && break
  sleep 0.05
done
kept_notes=$(find "$kept_folder" -name 'notes *.txt' 2>/dev/null | head -n1)
kept_other=$(find "$kept_folder" -name 'other *.txt' 2>/dev/null | head -n1)
[[ -n "$kept_notes" && -n "$kept_other" ]] || fail "the work was not kept within 5 seconds of the SIGTERM"
contains "$kept_notes" "Typed on the share"
contains "$kept_other" "Typed while the disk held the save"
# The disk answers again: the program is gone at once, the file as it was.
rm -f "$hold"
ends_within 10 "the SIGTERM once the disk answered"
ended_with_0 "the SIGTERM during a held save"
contains "$backing/notes.txt" "As saved"
lacks "$backing/notes.txt" "Typed on the share"
left=$(ls -A "$backing" | grep -v -x -e notes.txt || true)
[[ -z "$left" ]] || fail "the stopped saves left beside the file: $left"
echo "$e2e_name: passed"
