# What the runs over held-disk share, sourced after e2e-kit.sh with $helper
# set: held-disk, a FUSE file system of the test's own that passes every call
# through to a folder and holds every answer while the file $hold exists, as
# a network share waits on a server that has stopped (or, while $hold holds a
# piece of a path, only the calls on such paths; "read PIECE": only their
# reads). The run is skipped
# (77), saying why, where held-disk was not built (libfuse3-dev), the
# superuser or /dev/fuse is missing, or no FUSE file system can be mounted.
#
#   start_share_session "$work/share"    # $share, $backing, $hold; the texts
#   start_with_other_typed "$work/share"   # the same, other.txt open with "Typed here"
#   start_with_both_typed "$work/share"    # notes.txt of the share and other.txt typed into; $lock
#   touch "$hold"; keys ctrl+s; box=$(new_box 5 "the Save")
#   kill -TERM "$tavro_pid"; kept_within_the_grace "Typed on the share" "Typed here"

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

# Mounts held-disk at $1 over $work/backing; unmounted as the run ends.
mount_held_disk() {
  backing="$work/backing"
  share=$1
  hold="$work/hold"
  mkdir -p "$backing" "$share"
  "$helper" "$backing" "$share" "$hold" -f >"$work/mount" 2>&1 &
  fuse_pid=$!
  for _ in $(seq 200); do mountpoint -q "$share" && break; sleep 0.05; done
  mountpoint -q "$share" || skip "no FUSE file system can be mounted here: $(tail -n1 "$work/mount")"
  trap unmount_then_cleanup EXIT
}
unmount_then_cleanup() {
  local status=$?
  # The steps below may fail (a process gone, a mount already let go)
  # without the run failing: they are not told as failures.
  set +e
  trap - ERR
  rm -f "$hold"
  cd /
  for p in "${pids[@]}"; do ours "$p" && kill "$p" 2>/dev/null; done
  wait "${pids[@]}" 2>/dev/null
  fusermount -u "$share" 2>/dev/null || fusermount -u -z "$share" 2>/dev/null
  kill "$fuse_pid" 2>/dev/null
  wait "$fuse_pid" 2>/dev/null
  (exit "$status")
  cleanup
}

# The share mounted at $1 (mount_held_disk), the display, the private home
# and the texts of the runs (notes_on_the_share); the folder of files the
# current one.
start_share_session() {
  mount_held_disk "$1"
  start_display
  make_home
  notes_on_the_share
  cd "$files"
}

# The texts of the runs: notes.txt on the share, other.txt among the files;
# the folder of kept work.
notes_on_the_share() {
  kept_folder="$home/Documents/Tavrola/Unsaved Work"
  printf 'As saved\n' >"$share/notes.txt"
  printf 'Other\n' >"$files/other.txt"
}

# The session over the share mounted at $1 (start_share_session), and the
# program started on other.txt from the folder of the program's files,
# "Typed here" typed into it and left unsaved.
start_with_other_typed() {
  start_share_session "$1"
  start_tavro other.txt
  type_unsaved other "Typed here" 60
}

# The share's notes.txt as it was, nothing left beside it (and the files
# named after $1) after $1.
share_file_as_saved() {
  local left name
  local kept=(-e notes.txt)
  for name in "${@:2}"; do kept+=(-e "$name"); done
  contains "$backing/notes.txt" "As saved"
  lacks "$backing/notes.txt" "Typed on the share"
  left=$(ls -A "$backing" | grep -v -x "${kept[@]}" || true)
  [[ -z "$left" ]] || fail "$1 left beside the file: $left"
}

# The session over the share mounted at $1 (start_share_session), and the
# program started on the share's notes.txt and other.txt, "Typed on the
# share" and "Typed here" typed into them and left unsaved; $lock the
# notes' edit lock on the share, there.
start_with_both_typed() {
  start_share_session "$1"
  start_tavro "$share/notes.txt" other.txt
  type_unsaved notes "Typed on the share" 60
  type_unsaved other "Typed here" 60
  lock="$backing/.~tavro-lock.notes.txt#"
  [[ -e "$lock" ]] || fail "the text on the share was not locked for editing"
}

# A folder of two small grids on the share, $share/grids (Ann.tgrid, and
# Ben.tgrid in the folder inner within it), to be opened as a collection.
grids_on_the_share() {
  mkdir -p "$share/grids/inner"
  large_grid "$share/grids/Ann.tgrid" 3 2
  large_grid "$share/grids/inner/Ben.tgrid" 3 2
}

# The ended program's edit lock goes from the share within 10 seconds of
# the share's answering again.
lock_gone_once_answered() {
  for _ in $(seq 200); do [[ -e "$lock" ]] || break; sleep 0.05; done
  [[ ! -e "$lock" ]] || fail "the ended program's edit lock stayed on the share 10 seconds after it answered again"
}

# A second start hands $1 ($2 in words) over while the share holds what
# $hold says: its open waits in a new box, the disk holding a child of the
# program.
hand_over_held() {
  before=$(boxes)
  second_start "$1"
  [[ $started -eq 0 ]] || fail "handing $2 over ended with status $started"
  new_box 10 "the open of $2" >/dev/null
  held_child "$tavro_pid" 10 "the open of $2" >/dev/null
}
# While the disk holds $1 (the work held, in words) on a worker: the windows
# answer meanwhile, the main thread never the one the disk holds (and the
# hold watch would tell a hold of it past half a second); a SIGTERM then
# keeps the work of both windows (start_with_both_typed), and the
# program's process is gone within the grace with status 0. The disk
# answering, the edit lock goes, and nothing is left beside the share's
# files but notes.txt and those named after $1.
held_then_term_keeps_both() {
  local what=$1
  main_thread_not_held "$what"
  term_while_held_keeps_the_work "$what"
  rm -f "$hold"
  lock_gone_once_answered
  share_file_as_saved "$what, held," "${@:2}"
}

# The next start offers the work kept, and ends at a SIGTERM.
next_start_offers_the_work_kept() {
  start_tavro
  dismiss_kept_notice 30
  kill -TERM "$tavro_pid"
  ends_within 10 "the SIGTERM of the next start"
  ended_with_0 "the SIGTERM of the next start"
}

# Ctrl+S in the notes window, its write held by the share as $hold says,
# then a SIGTERM while the disk holds it ($1 names the write): the work
# kept and the program's process gone within the grace with status 0, the
# held child ($child) still waiting on the disk.
save_held_then_term() {
  front "$(window 'notes\*' 10)"
  keys ctrl+s
  new_box 5 "the Save" >/dev/null
  child=$(held_child "$tavro_pid" 10)
  kill -TERM "$tavro_pid"
  kept_within_the_grace "Typed on the share" "Typed here"
  ends_within 5 "the SIGTERM while the disk held $1"
  ended_with_0 "the SIGTERM while the disk held $1"
  gone_process "$child" && fail "the held write ended before the disk answered"
  return 0
}
# The disk answers: the held child ($child) ends alone within 10 seconds.
held_child_ends_once_answered() {
  rm -f "$hold"
  for _ in $(seq 200); do gone_process "$child" && break; sleep 0.05; done
  gone_process "$child" || fail "the held child process did not end within 10 seconds of the disk's answer"
}
# The visible windows titled as the disk's box is, one id a line.
boxes() { xdotool search --all --onlyvisible --pid "$tavro_pid" --name '^Tavro$' 2>/dev/null | sort || true; }
# The box that shows after $2, not among those of $before, waited for up to
# $1 seconds.
new_box() {
  local now
  for _ in $(seq $(($1 * 20))); do
    now=$(comm -13 <(echo "$before") <(boxes) | head -n1)
    [[ -n "$now" ]] && { echo "$now"; return 0; }
    sleep 0.05
  done
  fail "no box showed within $1 seconds of $2"
}

# After a SIGTERM: the work of notes and other is kept within 5 seconds,
# holding $1 and $2.
kept_within_the_grace() {
  local kept_notes kept_other
  for _ in $(seq 100); do
    [[ -n "$(find "$kept_folder" -name 'other *.txt' 2>/dev/null)" && -n "$(find "$kept_folder" -name 'notes *.txt' 2>/dev/null)" ]] && break
    sleep 0.05
  done
  kept_notes=$(find "$kept_folder" -name 'notes *.txt' 2>/dev/null | head -n1)
  kept_other=$(find "$kept_folder" -name 'other *.txt' 2>/dev/null | head -n1)
  [[ -n "$kept_notes" && -n "$kept_other" ]] || fail "the work was not kept within 5 seconds of the SIGTERM"
  contains "$kept_notes" "$1"
  contains "$kept_other" "$2"
}

# A thread the share holds at a read waits in the kernel in state D: asleep
# as far as the settling after a key goes (the processor time it took
# still tells whether the program is at work), so that a key pressed while
# a look is held is not waited for until the settling gives up.
eval "$(declare -f busy_mark | sed '1s/^busy_mark/kit_busy_mark/')"
busy_mark() {
  local mark
  mark=$(kit_busy_mark "$1") || return 1
  [[ -n "$mark" ]] && printf '%s' "${mark//D/S}"
}

# Where the kernel holds a call the FUSE disk does not answer: waiting for
# the answer, or (a read through the page cache) for the page it fills.
held_waits='^(request_wait_answer|folio_wait_bit_common)$'
# The process among $1's children and theirs that the kernel holds waiting
# for the FUSE disk's answer, waited for up to $2 seconds after $3.
held_child() {
  local p c
  for _ in $(seq $(($2 * 20))); do
    for p in $(for c in $(pgrep -P "$1" || true); do echo "$c"; pgrep -P "$c" || true; done); do
      [[ $(cat "/proc/$p/wchan" 2>/dev/null) =~ $held_waits ]] && { echo "$p"; return 0; }
    done
    sleep 0.05
  done
  fail "no child process of the program was held by the disk within $2 seconds of ${3:-the Save}"
}
# The main thread is not the one the disk holds, for a second while $1 is
# held: the windows answer meanwhile.
main_thread_not_held() {
  for _ in $(seq 20); do
    [[ ! $(cat "/proc/$tavro_pid/wchan" 2>/dev/null) =~ $held_waits ]] ||
      fail "the main thread waits on the disk while $1 is held"
    sleep 0.05
  done
}
# A SIGTERM while the disk holds $1: the work of notes and other is kept,
# and the program's process is gone within the grace, with status 0.
term_while_held_keeps_the_work() {
  kill -TERM "$tavro_pid"
  kept_within_the_grace "Typed on the share" "Typed here"
  ends_within 5 "the SIGTERM while the disk held $1"
  ended_with_0 "the SIGTERM while the disk held $1"
}
# Whether process $1 is gone (or ended, its status not yet taken).
gone_process() {
  local state
  state=$(awk '/^State:/ {print $2}' "/proc/$1/status" 2>/dev/null || true)
  [[ -z "$state" || $state == Z ]]
}
