#!/usr/bin/env bash
# 300 small grids on the command line under a limit of 150 processes
# (ulimit -u), which the program's threads, the children that make its
# calls to disks that may stall and every other program of the user share.
# The program opens them all (the locks of the files past its children
# made by the program itself) and leaves room below the limit: every thread
# it starts is had, and a later start hands its file over. A Save saves,
# and a SIGTERM ends it with status 0, keeping what was typed.
# The superuser's limit of processes is never enforced: the run is made as
# the user nobody, who runs nothing else.
#
#   tests/e2e/process-limit.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=process-limit
if [[ $(id -u) -ne 0 ]]; then
  echo "$e2e_name: skipped: the run as a user of no other processes (nobody) needs the superuser"
  exit 77
fi
# The thread sanitizer gives every process a thread of its own, the
# children too, and the limit counts each: a child then takes two of it.
if ldd "$tavro" 2>/dev/null | grep -q 'libtsan'; then
  echo "$e2e_name: skipped: under the thread sanitizer each child process takes two of the limit"
  exit 77
fi
if ! command -v setpriv >/dev/null; then
  echo "$e2e_name: skipped: setpriv is missing"
  exit 77
fi
# The user nobody reaches the run's folder only outside the tests' own
# temporary folder, which is the superuser's alone.
export TMPDIR=/tmp
source "$(dirname "$0")/e2e-kit.sh"
start_session python3

limit=150
files_named=300
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
chmod 755 "$work"
grid_copies "$files_named" 2 2
notes_as_saved
: >"$work/stdout"
: >"$work/stderr"
chown -R 65534:65534 "$work"
under_the_limit() {
  ulimit -u "$limit"
  exec "${as_nobody[@]}" env "${keep_modules_env[@]}" "${home_env[@]}" QT_QPA_PLATFORM=xcb "$@" \
    >>"$work/stdout" 2>>"$work/stderr"
}
(under_the_limit "$tavro" notes.txt "${grids[@]}") &
tavro_pid=$!
pids+=($tavro_pid)

open_at_question 120
for _ in $(seq 1200); do
  (($(count_windows) >= files_named + 2)) && break
  kill -0 "$tavro_pid" 2>/dev/null || fail "the program ended under the limit of processes"
  sleep 0.1
done
opened=$(count_windows)
((opened >= files_named + 2)) || fail "only $opened windows opened under a limit of $limit processes"
# Room is left below the limit: the program's children stop short of it.
tasks=$(ps -L -u 65534 --no-headers | wc -l)
((tasks <= limit - 48)) || fail "the program's processes and threads took $tasks of the $limit the limit allows"

# A second start hands the program its first file.
set +e
(under_the_limit timeout 30 "$tavro" notes.txt)
started=$?
set -e
[[ $started -eq 0 ]] || fail "a second start under the limit ended with status $started"

type_unsaved notes "Saved at the limit"
front "$(window notes 10)"
keys ctrl+s
contains "$files/notes.txt" "Saved at the limit"
if grep -q "Thread creation error" "$work/stderr"; then fail "a thread of the program could not start"; fi
type_unsaved notes "Typed after the save"
term_ends_keeping 10 "the SIGTERM under the limit of processes" notes "Typed after the save"
echo "$e2e_name: passed ($tasks processes and threads of the $limit allowed)"
