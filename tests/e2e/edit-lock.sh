#!/usr/bin/env bash
# Two programs on one file, each in a runtime folder of its own (two
# sessions, so neither hands its files to the other): the first marks the
# file it opens with a lock file beside it naming its process; the second's
# open of that file asks first, in a window titled as the question it is,
# and Read-Only shows it in a window whose title says read-only, taking no
# typing and leaving the first's lock alone. Once the first is killed
# (kill -9) its lock file goes with it; one it left over (put back) lets
# the next program open the file without a question and mark it as its
# own; a program after that is
# asked again, and Open Anyway opens the file for editing and saves it. A
# program that ends (Quit, a SIGTERM) takes its lock file with it.
#
#   tests/e2e/edit-lock.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=edit-lock
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool
start_display
make_home
printf 'Plans for the holidays\n' >"$files/Holidays.txt"
lock="$files/.~tavro-lock.Holidays.txt#"
cd "$files"

# Starts the program on Holidays.txt in a runtime folder of its own, named $1.
start_in() {
  mkdir -p "$home/$1"
  chmod 700 "$home/$1"
  local home_env=("${home_env[@]}" XDG_RUNTIME_DIR="$home/$1")
  start_tavro --append Holidays.txt
}
# Quits the program $1 with Ctrl+Q in its window $2: it ends with status 0.
quit_program() {
  tavro_pid=$1
  front "$2"
  quit_ends
}

start_tavro Holidays.txt
first_pid=$tavro_pid
first=$(window_of "$first_pid" Holidays)
locked_by "$first_pid" "$lock"
grep -qsx "user=$(id -un)" "$lock" || fail "the lock file names no user: $(cat "$lock")"
grep -qsx "host=$(hostname)" "$lock" || fail "the lock file names no host: $(cat "$lock")"
grep -qs "^since=" "$lock" || fail "the lock file names no time: $(cat "$lock")"

# The second is asked before its window shows; Read-Only (Alt+R).
start_in run2
second_pid=$tavro_pid
question=$(window_of "$second_pid" "Open in Another Program")
xdotool search --all --onlyvisible --pid "$second_pid" --name '^Holidays' >/dev/null 2>&1 &&
  fail "the second's window showed before the question was answered"
front "$question"
keys alt+r
second=$(window_of "$second_pid" "Holidays \\(read-only\\)")
front "$second"
click "$second" 100 100
keys ctrl+End
typeit "typed in the second"
keys ctrl+s
settle 0.3
xdotool search --all --onlyvisible --pid "$second_pid" --name '^Holidays.*\*$' >/dev/null 2>&1 &&
  fail "the read-only window took typing"
[[ "$(cat Holidays.txt)" == "Plans for the holidays" ]] || fail "the read-only window wrote the file"
locked_by "$first_pid" "$lock"

# The first is killed: its lock goes with it all the same (the process
# that holds it for the program hears it end). One left over as a program
# that ended leaves it where that removal could not be made (its disk gone,
# a crash of that process too) is taken over unasked by the next start.
killed_leaving_its_lock "$first_pid" "$lock"
start_in run3
third_pid=$tavro_pid
third=$(window_of "$third_pid" Holidays)
locked_by "$third_pid" "$lock"
took_over_unasked "$third_pid"

# A fourth is asked again; Open Anyway (Alt+A) opens it for editing, and it saves.
start_in run4
fourth_pid=$tavro_pid
question=$(window_of "$fourth_pid" "Open in Another Program")
front "$question"
keys alt+a
fourth=$(window_of "$fourth_pid" Holidays)
front "$fourth"
click "$fourth" 100 100
keys ctrl+End
typeit " typed in the fourth"
keys ctrl+s
contains Holidays.txt "typed in the fourth"
locked_by "$third_pid" "$lock"

# The others end with Ctrl+Q, the holder with a SIGTERM (as a desktop
# session's end): the lock file goes with the one that holds it.
quit_program "$fourth_pid" "$fourth"
quit_program "$second_pid" "$second"
locked_by "$third_pid" "$lock"
tavro_pid=$third_pid
kill -TERM "$third_pid"
ends_within 10 "SIGTERM"
ended_with_0 "SIGTERM"
[[ ! -e "$lock" ]] || fail "the lock file stayed after its program ended: $(cat "$lock")"
[[ ! -s "$work/stderr" ]] || fail "the programs wrote to their error output"
echo "$e2e_name: passed"
