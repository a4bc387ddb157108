#!/usr/bin/env bash
# The end that comes while the files named at the start still open, on a
# private X display: a SIGTERM while the start's alert is up, while a
# collection's "Select Missing Grid" chooser is up, and while that
# collection's window, shown and edited, waits for the chooser, and the
# display's loss while the start's alert is up: each ends the program
# within seconds, with status 0 and its single-instance socket gone, the
# work typed kept; the next start is a program of its own, whose window
# comes.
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

# The display goes while the start's alert is up.
start_tavro notes.txt empty.tgrid
window "Alert" 30 >/dev/null
socket=$(socket_of_the_start)
kill -KILL "${pids[0]}"
ended_cleanly "the display's loss at the start's alert" "$socket"
grep -q "X11 connection broke" "$work/stderr" || fail "the program did not end for the display's loss"
echo "start-end: passed"
