#!/usr/bin/env bash
# One shared folder mounted twice through FUSE (bindfs, as a share through
# sshfs is), and programs each in a runtime folder of its own (two
# sessions, so that neither hands its files to the other):
#   - a program that opens a file through one mount holds it for a second
#     that opens it through the other, whose flock of the lock file is
#     free: the second is asked; once the first is killed (kill -9), its
#     lock gone with it, a third opens it unasked over one left over;
#   - two hard-linked names of a file, in two folders: the program that
#     opens the second name is asked about the one that holds the first;
#   - the mount of an open file drops: its Save asks before it writes into
#     the empty folder left; Cancel writes nothing and keeps the window's
#     changes, Save There writes there, the share keeping its own version.
# Skipped (77), saying why, where bindfs is missing or no FUSE file system
# can be mounted (not root, no /dev/fuse).
#
#   tests/e2e/two-mounts.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=two-mounts
source "$(dirname "$0")/e2e-kit.sh"
skip() {
  echo "$e2e_name: skipped: $*"
  exit 77
}
for tool in bindfs fusermount mountpoint; do
  command -v "$tool" >/dev/null || skip "$tool is missing (dev/install-deps installs it)"
done
((EUID == 0)) || skip "only root mounts a FUSE file system here"
need_tools Xvfb openbox xdotool
share="$work/share"
first_mount="$work/first"
second_mount="$work/second"
mkdir -p "$share" "$first_mount" "$second_mount"
printf 'Plans for the holidays\n' >"$share/Holidays.txt"
for m in "$first_mount" "$second_mount"; do
  bindfs "$share" "$m" >"$work/mount" 2>&1 || skip "no FUSE file system can be mounted here: $(tail -n1 "$work/mount")"
  mountpoint -q "$m" || skip "no FUSE file system can be mounted here: $(tail -n1 "$work/mount")"
done
# The mounts go before the kit's end removes the folder they are in, once
# the programs have ended; the kit's end then sees the script's status.
unmount_then_cleanup() {
  local status=$?
  set +e
  cd /
  for p in "${pids[@]}"; do ours "$p" && kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  for m in "$first_mount" "$second_mount"; do
    if mountpoint -q "$m"; then fusermount -u "$m" 2>/dev/null || fusermount -u -z "$m" 2>/dev/null || true; fi
  done
  (exit "$status")
  cleanup
}
trap unmount_then_cleanup EXIT

start_display
make_home
cd "$work"
lock="$share/.~tavro-lock.Holidays.txt#"

# Starts the program on the file $2 in a runtime folder of its own, $1.
start_in() {
  mkdir -p "$home/$1"
  chmod 700 "$home/$1"
  local home_env=("${home_env[@]}" XDG_RUNTIME_DIR="$home/$1")
  start_tavro --append "$2"
}
# Answers the question "Open in Another Program" of the program $1 with
# Cancel: no window of its file opens.
asked_and_cancelled() {
  local question
  question=$(window_of "$1" "Open in Another Program")
  front "$question"
  keys alt+c
  gone "Open in Another Program"
}

: >"$work/stdout"
: >"$work/stderr"
start_in run1 "$first_mount/Holidays.txt"
first_pid=$tavro_pid
first=$(window_of "$first_pid" Holidays)
locked_by "$first_pid" "$lock"

# Through the other mount: asked, though the flock there is free.
start_in run2 "$second_mount/Holidays.txt"
asked_and_cancelled "$tavro_pid"
locked_by "$first_pid" "$lock"

# Killed, the first takes its lock with it; one left over is taken over
# unasked by the next.
killed_leaving_its_lock "$first_pid" "$lock"
start_in run3 "$second_mount/Holidays.txt"
third_pid=$tavro_pid
third=$(window_of "$third_pid" Holidays)
locked_by "$third_pid" "$lock"
took_over_unasked "$third_pid"

# Two hard-linked names in two folders of the disk, two sessions.
mkdir -p "$files/elsewhere"
printf 'A list of names\n' >"$files/Names.txt"
ln "$files/Names.txt" "$files/elsewhere/Copy.txt"
start_in run4 "$files/Names.txt"
fourth_pid=$tavro_pid
window_of "$fourth_pid" Names >/dev/null
locked_by "$fourth_pid" "$files/.~tavro-lock.Names.txt#"
start_in run5 "$files/elsewhere/Copy.txt"
asked_and_cancelled "$tavro_pid"
[[ ! -e "$files/elsewhere/.~tavro-lock.Copy.txt#" ]] || fail "the refused open left a lock by its name"

# The third's mount drops while its window has changes.
front "$third"
click "$third" 100 100
keys ctrl+End
typeit " typed over the share"
window_of "$third_pid" 'Holidays\*' >/dev/null
# As a dropped connection leaves it: the lock file the program holds open
# keeps the mount busy, so it is let go of lazily.
fusermount -u -z "$second_mount" 2>"$work/unmount" || fail "the mount did not drop: $(cat "$work/unmount")"
mountpoint -q "$second_mount" && fail "the mount is still there"
front "$third"
keys ctrl+s
question=$(window_of "$third_pid" Save)
front "$question"
keys alt+c
gone Save
[[ -z "$(ls -A "$second_mount")" ]] || fail "Cancel wrote into the empty folder: $(ls -A "$second_mount")"
window_of "$third_pid" 'Holidays\*' >/dev/null
front "$third"
keys ctrl+s
question=$(window_of "$third_pid" Save)
front "$question"
keys alt+t
gone Save
contains "$second_mount/Holidays.txt" "typed over the share"
[[ "$(cat "$share/Holidays.txt")" == "Plans for the holidays" ]] || fail "the share's version changed"

tavro_pid=$third_pid
front "$third"
quit_ends
[[ ! -s "$work/stderr" ]] || fail "the programs wrote to their error output: $(head -c 2000 "$work/stderr")"
echo "$e2e_name: passed"
