#!/usr/bin/env bash
# The program's other ends without questions, on a private X display: a
# SIGHUP (the terminal it was started from closed) and a SIGINT (Ctrl+C
# there) end it as a SIGTERM does, with status 0, its single-instance socket
# gone, the file as it was and the typed text kept in "Unsaved Work"; the
# next start says what was kept, once; a SIGHUP that the starter set to be
# ignored (nohup) is ignored; every other signal that would end it and can
# be caught ends it so too, a second one during the keep cutting nothing
# short; and when the display goes away (the X server killed) the typed text
# is kept as well, the program ending with 0 and its socket gone.
#
#   tests/e2e/signals-end.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=signals-end
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool
start_display
xvfb_pid=${pids[0]}
make_home
kept_folder="$home/Documents/Tavrola/Unsaved Work"
cd "$files"

# Under a sanitizer, its own handler takes SIGSEGV and SIGBUS, which the
# program leaves to a handler it finds there: here they are left to the
# program, so that a SIGSEGV sent from outside is tested as a user's build
# meets it.
for opts in ASAN_OPTIONS TSAN_OPTIONS; do
  if [[ -n ${!opts:-} ]]; then export "$opts=${!opts}:handle_segv=0:handle_sigbus=0"; fi
done

# Starts the program as a terminal's own job starts it, with SIGHUP, SIGINT
# and SIGQUIT as the system gives them (a script's background job ignores
# SIGINT and SIGQUIT) or, with the first argument "nohup", SIGHUP ignored.
start_from_terminal() {
  local tavro_env=(--default-signal=HUP,INT,QUIT)
  if [[ $1 == nohup ]]; then tavro_env=(--default-signal=INT,QUIT --ignore-signal=HUP); fi
  shift
  start_tavro "$@"
}
# The kept file of the window titled $1, which holds $2.
kept_holds() {
  local kept
  kept=$(find "$kept_folder" -name "$1 *.txt" 2>/dev/null | head -n1)
  [[ -n "$kept" ]] || fail "the unsaved text of \"$1\" was not kept"
  contains "$kept" "$2"
}

first=1
for sig in HUP INT; do
  printf 'As saved\n' >"$files/by-$sig.txt"
  start_from_terminal default "by-$sig.txt"
  window "by-$sig" 20 >/dev/null
  if ((first == 0)); then
    # What the last end kept is said once, at the start after it, in front
    # of the file it opened.
    dismiss_kept_notice
  fi
  type_unsaved "by-$sig" "Typed before SIG$sig"
  socket=$(find "$home/run" -type s | head -n1)
  [[ -n "$socket" ]] || fail "the program has no single-instance socket"
  kill -"$sig" "$tavro_pid"
  ends_within 10 "SIG$sig"
  ended_with_0 "SIG$sig"
  [[ -e "$socket" ]] && fail "the single-instance socket $socket was left behind at SIG$sig"
  [[ $(cat "$files/by-$sig.txt") == "As saved" ]] || fail "the unsaved text was written into by-$sig.txt"
  kept_holds "by-$sig" "Typed before SIG$sig"
  grep -Fq "Typed before SIG$sig" "$kept_folder/Kept work.txt" 2>/dev/null &&
    fail "the list of kept work holds the text instead of naming the file"
  grep -Fq "$files/by-$sig.txt" "$kept_folder/Kept work.txt" || fail "the list does not say where by-$sig.txt came from"
  first=0
done

# Every other signal that would end the program and can be caught ends it
# as a SIGTERM does, the work kept; so do a SIGSEGV and a SIGABRT sent by
# another process (the program is whole: no crash of its own). A second
# signal right after the first, while the work is being kept, cuts nothing
# short. SIGXFSZ is the program's own (a write past the file-size limit
# fails in words): sent, it ends nothing.
for sigs in QUIT USR1 USR2 ALRM VTALRM PROF XCPU RTMIN+3 SEGV ABRT "TERM QUIT" "INT QUIT USR1"; do
  name=${sigs// /-}
  name=${name//+/}
  printf 'As saved\n' >"$files/by-$name.txt"
  start_from_terminal default "by-$name.txt"
  window "by-$name" 20 >/dev/null
  dismiss_kept_notice
  type_unsaved "by-$name" "Typed before SIG$name"
  socket=$(find "$home/run" -type s | head -n1)
  if [[ $sigs == QUIT ]]; then
    kill -XFSZ "$tavro_pid"
    settle 0.2
    kill -0 "$tavro_pid" 2>/dev/null || fail "a SIGXFSZ ended the program"
  fi
  for sig in $sigs; do kill -"$sig" "$tavro_pid"; done
  ends_within 10 "SIG$name"
  ended_with_0 "SIG$name"
  [[ -e "$socket" ]] && fail "the single-instance socket $socket was left behind at SIG$name"
  kept_holds "by-$name" "Typed before SIG$name"
  grep -Fq "$files/by-$name.txt" "$kept_folder/Kept work.txt" || fail "the list does not say where by-$name.txt came from"
done

# What the last end kept is told of at the next start.
printf 'As saved\n' >"$files/nohup.txt"
start_from_terminal nohup nohup.txt
window "nohup" 20 >/dev/null
dismiss_kept_notice
# Started under nohup, a SIGHUP is ignored; a SIGTERM still ends it.
# A file handed over by a second start after the signal opens: the program
# went on.
kill -HUP "$tavro_pid"
printf 'After the signal\n' >"$files/after.txt"
env "${keep_modules_env[@]}" "${home_env[@]}" QT_QPA_PLATFORM=xcb "$tavro" after.txt >>"$work/stdout" 2>>"$work/stderr"
window "after" 20 >/dev/null
kill -0 "$tavro_pid" 2>/dev/null || fail "a SIGHUP ended a program started with SIGHUP ignored"
kill -TERM "$tavro_pid"
ends_within 10 "SIGTERM"
ended_with_0 "SIGTERM after an ignored SIGHUP"

# The display goes away: the typed text is kept all the same. Nothing was
# kept at the last end, and all that was before has been told: no notice.
printf 'As saved\n' >"$files/display.txt"
start_from_terminal default display.txt
type_unsaved "display" "Typed before the display went"
socket=$(find "$home/run" -type s | head -n1)
# Typed into, the program has run its start to the end.
xdotool search --onlyvisible --name '^Unsaved Work Kept$' >/dev/null 2>&1 && fail "the kept work was told of twice"
kill -KILL "$xvfb_pid"
ends_within 10 "the display's loss"
set +e
wait "$tavro_pid"
code=$?
set -e
grep -q "X11 connection broke" "$work/stderr" || fail "the program did not end for the display's loss"
# It ends as at a SIGTERM: with 0, its socket removed.
[[ $code -eq 0 ]] || fail "the display's loss ended the program with status $code"
[[ -e "$socket" ]] && fail "the single-instance socket $socket was left behind at the display's loss"
kept_holds "display" "Typed before the display went"
echo "signals-end: passed"
