#!/usr/bin/env bash
# A second start whose hand-over the running program does not answer (held
# here by a SIGSTOP, as a disk that does not answer can hold it): within a
# few seconds the start says so, in its alert and on its error output, and
# runs on its own with its file; the running one, once free again, opens
# nothing of that start's and still takes the files of the starts after.
#
#   tests/e2e/unanswered-start.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=unanswered-start
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool
# The second start's wait for the answer, before it has any window, is the
# few seconds it is given.
expected_holds='fw::SingleInstance::handOver'
start_display
make_home
cd "$files"
printf 'Notes\n' >notes.txt
printf 'Later\n' >later.txt
printf 'Third\n' >third.txt

# The first program's main thread is held by the test's own SIGSTOP: what
# its watch tells of that goes to a file of its own, which is not checked.
: >"$work/stdout"
: >"$work/stderr"
env "${keep_modules_env[@]}" "${home_env[@]}" TAVRO_HOLD_WATCH="$work/holds-while-stopped" \
  TAVRO_HOLD_WATCH_MS="${E2E_HOLD_MS:-500}" QT_QPA_PLATFORM=xcb "$tavro" notes.txt >>"$work/stdout" 2>>"$work/stderr" &
running=$!
pids+=($running)
window_of "$running" notes 30 >/dev/null
# An ended program not yet waited for takes a signal too: the ending is
# looked for first.
kill -0 "$running" 2>/dev/null && [[ "$(awk '{print $3}' /proc/"$running"/stat 2>/dev/null)" != Z ]] ||
  fail "the first program ended after its window showed"
kill -STOP "$running"
start_tavro --append later.txt
second=$tavro_pid
alert=$(window_of "$second" "Alert" 20)
grep -q "did not answer in time: this start runs on its own" "$work/stderr" ||
  fail "the start said nothing on its error output: $(cat "$work/stderr")"
front "$alert"
keys Return
window_of "$second" later 20 >/dev/null
if ! kill -CONT "$running" 2>/dev/null; then
  set +e
  wait "$running"
  fail "the first program ended while it was stopped, with status $?"
fi

# A third start still goes to the first program, which has opened nothing of
# the second's.
second_start third.txt
[[ $started -eq 0 ]] || fail "the third start ended with status $started"
window_of "$running" third 20 >/dev/null
settle 0.5
xdotool search --all --onlyvisible --pid "$running" --name '^later' >/dev/null 2>&1 &&
  fail "the program that did not answer opened the file of the start that ran on its own"

tavro_pid=$second
front "$(window_of "$second" later 10)"
quit_ends
tavro_pid=$running
front "$(window_of "$running" notes 10)"
quit_ends
echo "$e2e_name: passed"
