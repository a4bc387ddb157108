#!/usr/bin/env bash
# 1,100 small grids on the command line under the usual limit of 1,024
# open files (ulimit -n 1024, soft and hard): every window of a file holds
# descriptors, and the display needs some for each window it draws. Asked
# whether to open so many, the program opens grids while a reserve is left, then refuses the rest in one
# alert (it neither hangs in the display nor crashes); it still answers (a
# later start hands its first file over), and a SIGTERM ends it with
# status 0, keeping what was typed.
#
#   tests/e2e/open-files-limit.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=open-files-limit
source "$(dirname "$0")/e2e-kit.sh"
start_session python3

grid_copies 1100 2 2
notes_as_saved

: >"$work/stdout"
: >"$work/stderr"
(
  ulimit -n 1024
  exec env "${keep_modules_env[@]}" "${home_env[@]}" QT_QPA_PLATFORM=xcb "$tavro" notes.txt "${grids[@]}" >>"$work/stdout" 2>>"$work/stderr"
) &
tavro_pid=$!
pids+=($tavro_pid)

# Past a count of files the program asks first, with what the windows would
# take: Open opens them all under the box with Stop (Cancel, the default,
# would open none).
open_at_question 120

# The refusal comes once the limit is near, in one alert.
alert=$(window "Alert" 900)
kill -0 "$tavro_pid" 2>/dev/null || fail "the program ended at the limit of open files"
opened=$(count_windows)
((opened < 1100)) || fail "all $opened windows opened under a limit of 1,024 files"
((opened > 500)) || fail "only $opened windows opened before the refusal"
front "$alert"
keys Return
gone "Alert"
settle 1
if xdotool search --onlyvisible --name '^Alert$' >/dev/null 2>&1; then
  fail "more than one alert refused the files"
fi

# The program answers: a second start hands it the first file.
second_start notes.txt
[[ $started -eq 0 ]] || fail "the program did not answer a start at the limit (status $started)"
# Work typed at the limit is kept at the SIGTERM, though every descriptor
# the limit leaves is taken.
type_unsaved notes "Typed at the limit"
term_ends_keeping 10 "the SIGTERM with $opened windows" notes "Typed at the limit"
[[ $(cat "$files/notes.txt") == "As saved" ]] || fail "notes.txt was written"
echo "$e2e_name: passed ($opened windows before the refusal)"
