#!/usr/bin/env bash
# A FAT stick mounted through FUSE (fusefat on an image made by mkfs.fat),
# which gives no file a second name, renames none without replacing and
# sets no mode: a program that opens a file there marks it all the same,
# with a lock file naming its process and without a word about it; a
# second program's open of that file asks first; the file saves, a new
# grid is saved there under a name of its own and marked too, and nothing
# else is left on the stick; a grid saved under a name the stick refuses
# is refused in words that say which characters of it the stick takes in
# no name; every lock goes with its program. Skipped
# (77), saying why, where fusefat or mkfs.fat is missing or no FUSE file
# system can be mounted (no /dev/fuse, no right to mount).
#
#   tests/e2e/fat-stick.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=fat-stick
source "$(dirname "$0")/e2e-kit.sh"
skip() {
  echo "$e2e_name: skipped: $*"
  exit 77
}
for tool in fusefat mkfs.fat fusermount mountpoint; do
  command -v "$tool" >/dev/null || skip "$tool is missing (dev/install-deps installs it)"
done
need_tools Xvfb openbox xdotool python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (dev/install-deps installs python3-pyatspi)"
here=$(dirname "$(readlink -f "$0")")
stick="$work/stick"
mkdir -p "$stick"
truncate -s 32M "$work/stick.img"
mkfs.fat "$work/stick.img" >/dev/null
fusefat -o rw+ "$work/stick.img" "$stick" >"$work/mount" 2>&1 ||
  skip "no FUSE file system can be mounted here: $(tail -n1 "$work/mount")"
mountpoint -q "$stick" || skip "no FUSE file system can be mounted here: $(tail -n1 "$work/mount")"
# The stick goes before the kit's end removes the folder it is mounted in,
# once the programs that have it open (their folder) have ended; the
# kit's end then sees the script's own status.
unmount_then_cleanup() {
  local status=$?
  set +e
  cd /
  for p in "${pids[@]}"; do ours "$p" && kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  fusermount -u "$stick" 2>/dev/null || fusermount -u -z "$stick" 2>/dev/null
  (exit "$status")
  cleanup
}
trap unmount_then_cleanup EXIT
printf 'Plans for the holidays\n' >"$stick/Holidays.txt"
ln "$stick/Holidays.txt" "$stick/second name" 2>/dev/null && skip "this fusefat gives a file a second name"

start_display
start_accessibility_bus
make_home
lock="$stick/.~tavro-lock.Holidays.txt#"
cd "$stick"

# What stands on the stick, one name a line.
on_stick() { ls -A "$stick" | sort; }

start_tavro Holidays.txt
first_pid=$tavro_pid
first=$(window_of "$first_pid" Holidays)
locked_by "$first_pid" "$lock"
grep -qsx "user=$(id -un)" "$lock" || fail "the lock file names no user: $(cat "$lock")"
settle 0.5
xdotool search --all --onlyvisible --pid "$first_pid" --name 'could not be marked' >/dev/null 2>&1 &&
  fail "the window said its file could not be marked"

# A second program is asked; Read-Only (Alt+R), then it quits.
mkdir -p "$home/run2"
chmod 700 "$home/run2"
home_env=("${home_env[@]}" XDG_RUNTIME_DIR="$home/run2")
start_tavro --append Holidays.txt
second_pid=$tavro_pid
question=$(window_of "$second_pid" "Open in Another Program")
front "$question"
keys alt+r
second=$(window_of "$second_pid" "Holidays \\(read-only\\)")
front "$second"
quit_ends
locked_by "$first_pid" "$lock"

# The first saves its file, and a new grid under a name of its own.
tavro_pid=$first_pid
front "$first"
click "$first" 100 100
keys ctrl+End
typeit "typed on the stick"
keys ctrl+s
contains "$stick/Holidays.txt" "typed on the stick"
# A new grid (its window is $grid) saved under the name $1 on the stick.
save_new_grid() {
  keys ctrl+n
  grid=$(window_of "$first_pid" "Untitled")
  front "$grid"
  keys ctrl+s
  d=$(window "Save As")
  front "$d"
  keys ctrl+a
  typeit "$stick/$1"
  keys Return
  gone "Save As"
}
save_new_grid Plan.tgrid
plan=$grid
[[ -s "$stick/Plan.tgrid" ]] || fail "the new grid was not saved on the stick: $(on_stick | tr '\n' ' ')"
locked_by "$first_pid" "$stick/.~tavro-lock.Plan.tgrid#"
expected=$(printf '%s\n' '.~tavro-lock.Holidays.txt#' '.~tavro-lock.Plan.tgrid#' Holidays.txt Plan.tgrid | sort)
[[ "$(on_stick)" == "$expected" ]] || fail "the stick holds other files: $(on_stick | tr '\n' ' ')"

# A new grid saved under a name the stick refuses: the words say which
# characters of it the stick takes in no name, as a screen reader reads
# them, and nothing of it is left on the stick.
save_new_grid "Plan: May?.tgrid"
q() { printf '\xe2\x80\x9c%s\xe2\x80\x9d' "$1"; }   # the name in the words' quotes, whatever the locale
PYTHONUTF8=1 timeout 60 /usr/bin/python3 "$here/alert_words.py" \
  "its name $(q 'Plan: May?.tgrid') holds characters that this disk does not take in a file's name: $(q :), $(q '?')" ||
  fail "the refused name's alert does not say which characters the stick refuses"
alert=$(window_of "$first_pid" "Alert")
front "$alert"
keys Return
[[ "$(on_stick)" == "$expected" ]] || fail "the refused save left files on the stick: $(on_stick | tr '\n' ' ')"
front "$grid"
keys ctrl+w

# Quit: the locks go with the program, and only the two files stay.
front "$plan"
quit_ends
expected=$(printf '%s\n' Holidays.txt Plan.tgrid | sort)
for _ in $(seq 100); do [[ "$(on_stick)" == "$expected" ]] && break; sleep 0.05; done
[[ "$(on_stick)" == "$expected" ]] || fail "the program left files on the stick: $(on_stick | tr '\n' ' ')"
[[ ! -s "$work/stderr" ]] || fail "the programs wrote to their error output"
echo "$e2e_name: passed"
