#!/usr/bin/env bash
# The end that comes at any moment of the start, on a private X display: a
# SIGTERM before the program has reached the display, as soon as it
# listens at its socket, during a start's hand-over of its files to a running program too busy to answer, while the
# alert of a file named at the start is up and while a collection's "Select
# Missing Grid" chooser is up (no window of the start takes typing meanwhile:
# the collection's own window is not on the screen yet), and while a file
# handed over shows its alert beside typed work; and the display's loss
# while the start's alert is up. Each ends the program within seconds, with
# status 0 and its single-instance socket gone, the typed work kept; the
# next start is a program of its own, whose window comes.
#
#   tests/e2e/start-end.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=start-end
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool
start_display
make_home
kept_folder="$home/Documents/Tavrola/Unsaved Work"
cd "$files"

# The socket the running program listens at.
socket_of_the_start() {
  local s
  for _ in $(seq 200); do
    s=$(find "$home/run" -type s | head -n1)
    [[ -n "$s" ]] && { echo "$s"; return 0; }
    sleep 0.05
  done
  fail "the program has no single-instance socket"
}
# The program ended within 10 seconds of $1, with 0, its socket $2 gone.
ended_cleanly() {
  ends_within 10 "$1"
  ended_with_0 "$1"
  [[ -e "$2" ]] && fail "the single-instance socket $2 was left behind at $1"
  return 0
}
# A start after the end is a program of its own: the file $1 it is given
# comes up in a window, and it quits.
next_start_opens() {
  start_tavro --append "$1"
  window "${1%.*}" 30 >/dev/null
  xdotool search --onlyvisible --name '^Unsaved Work Kept$' >/dev/null 2>&1 && dismiss_kept_notice
  front "$(window "${1%.*}" 30)"
  quit_ends
}

printf 'Notes\n' >notes.txt
: >empty.tgrid
printf 'Later\n' >later.txt
missing_collection "$files/study.tgrids" 1

# A SIGTERM while the alert of a file named at the start is up, and while
# a collection named at the start asks for its missing grid.
for moment in "Alert:notes.txt empty.tgrid" "Select Missing Grid:study.tgrids"; do
  read -r -a named <<<"${moment#*:}"
  start_tavro "${named[@]}"
  window "${moment%%:*}" 30 >/dev/null
  socket=$(socket_of_the_start)
  kill -TERM "$tavro_pid"
  ended_cleanly "SIGTERM at the start's ${moment%%:*}" "$socket"
  next_start_opens later.txt
done

# The start's questions are application-modal and its windows come as its
# files open: while a collection's chooser is up, the collection's window is
# not on the screen, and what is typed at the window opened before it goes
# to the chooser, not into that window.
start_tavro notes.txt study.tgrids
chooser=$(window "Select Missing Grid" 30)
xdotool search --onlyvisible --name '^study\*?$' >/dev/null 2>&1 &&
  fail "the collection's window shows while its chooser is up"
front "$(window notes 5)"
typeit "Typed at the chooser"
xdotool search --onlyvisible --name '^notes\*$' >/dev/null 2>&1 &&
  fail "typing reached the notes window while the chooser was up"
socket=$(socket_of_the_start)
kill -TERM "$tavro_pid"
ended_cleanly "SIGTERM at the chooser typed into" "$socket"
grep -rqs "Typed at the chooser" "$kept_folder" && fail "what was typed at the chooser was kept as work"

# A SIGTERM before the program has reached the display (its server does
# not answer meanwhile): the signal is the program's from the start of
# main, and the start ends with 0, no socket made.
kill -STOP "${pids[0]}"
start_tavro notes.txt
caught=""
for _ in $(seq 400); do
  mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$tavro_pid/status" 2>/dev/null || true)
  if [[ "$(readlink "/proc/$tavro_pid/exe" 2>/dev/null || true)" == "$tavro" && -n "$mask" ]] &&
     (( 0x$mask & (1 << 14) )); then
    caught=1
    break
  fi
  sleep 0.05
done
kill -TERM "$tavro_pid"
[[ -n "$caught" ]] || fail "the program did not catch SIGTERM while it reached the display"
# The display still does not answer: the program ends all the same.
ends_within 10 "SIGTERM before the display answered"
kill -CONT "${pids[0]}"
ended_with_0 "SIGTERM before the display answered"
[[ -z "$(find "$home/run" -type s)" ]] || fail "a single-instance socket was left by the start that ended early"

# A SIGTERM as soon as the start listens at its socket, its windows still
# to come.
start_tavro notes.txt
for _ in $(seq 2000); do [[ -n "$(find "$home/run" -type s)" ]] && break; sleep 0.005; done
socket=$(socket_of_the_start)
kill -TERM "$tavro_pid"
ended_cleanly "SIGTERM as the start listened" "$socket"

# Typed work in a running program that is too busy to answer (stopped
# here): a second start waits for its answer, and a SIGTERM meanwhile ends
# that start at once, with 0; the running one goes on. Then a file handed
# over shows its alert, and a SIGTERM there keeps the typed work.
start_tavro notes.txt
running=$tavro_pid
type_unsaved notes "Typed before the hand-over"
socket=$(socket_of_the_start)
kill -STOP "$running"
start_tavro --append later.txt
for _ in $(seq 400); do
  [[ "$(head -n1 "$home/run/tavro.lock" 2>/dev/null || true)" == "$tavro_pid" ]] && break
  sleep 0.05
done
[[ "$(head -n1 "$home/run/tavro.lock" 2>/dev/null || true)" == "$tavro_pid" ]] ||
  fail "the second start did not begin its hand-over"
kill -TERM "$tavro_pid"
ends_within 3 "SIGTERM during the hand-over"
ended_with_0 "SIGTERM during the hand-over"
kill -CONT "$running"
tavro_pid=$running
[[ -S "$socket" ]] || fail "the running program's socket went with the start that ended"
second_start empty.tgrid
[[ $started -eq 0 ]] || fail "handing empty.tgrid over ended with status $started"
window "Alert" 30 >/dev/null
kill -TERM "$tavro_pid"
ended_cleanly "SIGTERM at a handed-over file's alert" "$socket"
kept=$(find "$kept_folder" -name 'notes *.txt' | head -n1)
[[ -n "$kept" ]] || fail "the typed notes were not kept at the handed-over file's alert"
contains "$kept" "Typed before the hand-over"
rm -rf "$kept_folder"

# The display goes while the start's alert is up.
start_tavro notes.txt empty.tgrid
window "Alert" 30 >/dev/null
socket=$(socket_of_the_start)
kill -KILL "${pids[0]}"
ended_cleanly "the display's loss at the start's alert" "$socket"
grep -q "X11 connection broke" "$work/stderr" || fail "the program did not end for the display's loss"
echo "start-end: passed"
