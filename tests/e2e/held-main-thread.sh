#!/usr/bin/env bash
# A SIGTERM that finds the main thread held where no loop turns, on a
# private X display: text typed into a new text window is kept once the
# user pauses; then the test's preload (hold-main-thread.cpp) holds the
# main thread for good, as a library call that never returns would, and a
# SIGTERM comes. The program ends within its grace, with status 0, saying
# why; the kept copy stays, and the next start offers it.
#
#   tests/e2e/held-main-thread.sh build/tavro build/tests/e2e/libe2e_hold_main_thread.so
set -euo pipefail

tavro=$(readlink -f "$1")
preload=$(readlink -f "$2")

e2e_name=held-main-thread
source "$(dirname "$0")/e2e-kit.sh"
start_session
# The hold is this run's own doing, named by the preload's handler.
expected_holds='e2e_hold_main_thread'
mark="$work/held"
# Under a sanitizer its runtime's preload comes first.
tavro_env=(LD_PRELOAD="${E2E_KEEP_MODULES:+$E2E_KEEP_MODULES:}$preload" E2E_HOLD_MARK="$mark")
keep_modules_env=()

start_tavro
type_into_new_text "Typed before the main thread held"
# The user pauses: the keep writes the copy (within seconds, no round due).
copy=""
for _ in $(seq 400); do
  copy=$(grep -ls -- "Typed before the main thread held" "$kept_folder"/Untitled*.txt 2>/dev/null | head -n1 || true)
  [[ -n "$copy" ]] && break
  sleep 0.05
done
[[ -n "$copy" ]] || fail "the typing of the new window was not kept once the user paused"

kill -s "SIGRTMIN+8" "$tavro_pid"
for _ in $(seq 400); do [[ -e "$mark" ]] && break; sleep 0.05; done
[[ -e "$mark" ]] || fail "the main thread was not held"
term_ends_promptly "a hold of the main thread"
grep -q "did not answer within a .* of the signal" "$work/stderr" ||
  fail "the end does not say that the program did not answer"
[[ -e "$copy" ]] || fail "the end took the kept copy $copy away"
contains "$copy" "Typed before the main thread held"

# The next start, without the preload, offers the copy.
tavro_env=()
start_tavro
notice=$(window "Unsaved Work Kept" 30)
front "$notice"
keys Return
gone "Unsaved Work Kept"
[[ -e "$copy" ]] || fail "the next start lost the copy $copy"
front "$(window "Tavrola Manager" 20)"
quit_ends
echo "held-main-thread: passed"
