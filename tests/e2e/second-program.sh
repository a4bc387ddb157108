#!/usr/bin/env bash
# Two programs of the same user at once, each with a runtime folder of its
# own (two sessions, so two sockets: neither finds the other): the first
# keeps what is typed into it every second; a second start offers none of
# those copies, the work of a program that still runs. Once the first is
# killed (kill -9), the next start offers them.
#
#   tests/e2e/second-program.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=second-program
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool
start_display
make_home
mkdir -p "$home/.config/Tavrola"
printf '1\n' >"$home/.config/Tavrola/keepunsaved"
printf 'Written by the first\n' >"$files/first.txt"
unsaved="$home/Documents/Tavrola/Unsaved Work"
cd "$files"

start_tavro first.txt
first_pid=$tavro_pid
w=$(window "first" 30)
front "$w"
click "$w" 100 100
keys ctrl+End
typeit "typed in the first"
for _ in $(seq 200); do grep -qs "typed in the first" "$unsaved"/first\ *.txt && break; sleep 0.05; done
grep -qs "typed in the first" "$unsaved"/first\ *.txt || fail "the first program did not keep what was typed"

# The start window of the program $1 (a process id), waited for up to $2 seconds.
manager_of() {
  for _ in $(seq $(($2 * 20))); do
    xdotool search --onlyvisible --pid "$1" --name '^Tavrola Manager$' >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  fail "the program $1 showed no start window"
}

# The second program, in another runtime folder.
mkdir -p "$home/run2"
chmod 700 "$home/run2"
home_env+=(XDG_RUNTIME_DIR="$home/run2")
start_tavro --append
second_pid=$tavro_pid
manager_of "$second_pid" 30
settle 0.5
xdotool search --onlyvisible --name '^Unsaved Work Kept$' >/dev/null 2>&1 &&
  fail "a second start offered the copies of a program that still runs"
kill -0 "$first_pid" || fail "the first program ended"
grep -qs "typed in the first" "$unsaved"/first\ *.txt || fail "the second start took the first's copy away"
kill -TERM "$second_pid"
ends_within 10 "SIGTERM"

# The first stops without an end: the next start offers its copy.
kill -KILL "$first_pid"
wait "$first_pid" 2>/dev/null || true
start_tavro --append
dismiss_kept_notice 30
kill -TERM "$tavro_pid"
ends_within 10 "SIGTERM"
echo "$e2e_name: passed"
