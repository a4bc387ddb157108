#!/usr/bin/env bash
# A collection's batch under an address-space limit (ulimit -v) on a private
# X display, as a user's machine presses it: at 1.5 GiB the batch's windows,
# opened (Open), fill the program's memory; at 4 GiB its reports go into
# one document a kind (Documents). Either way the program stops the batch in
# words, read from its alert as a screen reader reads it, or finishes it;
# the program lives on and a SIGTERM after it ends it with status 0 and the
# text typed into another window before the batch kept.
#
#   tests/e2e/memory-batch.sh build/tavro
set -euo pipefail

tavro_built=$(readlink -f "$1")
e2e_name=memory-batch
source "$(dirname "$0")/e2e-kit.sh"
start_reading_session
# The reader of the alert's words stands beside this script.
words="$(dirname "$(readlink -f "$0")")/alert_words.py"
cd "$files"

# 300 grids of 20 elements and 20 constructs: the four analyses would open
# 1,200 windows, past what the batch opens without asking.
batch_collection 300 20 20

# The batch under a limit of $1 kB, the question answered by $2 (Open or
# Documents): it ends, or stops in words, with the program alive.
batch_under() {
  local limit_kb=$1 answer=$2 question
  limit_memory "$limit_kb"
  printf 'As saved\n' >"$files/notes.txt"
  start_tavro notes.txt batch.tgrids
  study=$(window "batch" 60)
  type_unsaved notes "Typed before the batch"
  front "$study"
  analyze_every_grid "$study"
  # The question, once the first grid's windows were measured: past the
  # memory it offers Documents beside Open.
  question=$(window "Save" 120)
  front "$question"
  if [[ $answer == Open ]]; then keys_now alt+o; else keys_now alt+d; fi
  # The batch runs until it ends or memory runs out; the program says so
  # in words when it stops.
  local said=0
  for _ in $(seq 600); do
    kill -0 "$tavro_pid" 2>/dev/null || fail "the program ended during the batch ($answer under $limit_kb kB)"
    if xdotool search --onlyvisible --name '^Alert$' >/dev/null 2>&1; then said=1; break; fi
    xdotool search --onlyvisible --name '^Tavro$' >/dev/null 2>&1 || { settle 1; xdotool search --onlyvisible --name '^Tavro$' >/dev/null 2>&1 || break; }
    sleep 0.5
  done
  # The box goes before the words come.
  if ! ((said)); then
    for _ in $(seq 100); do
      xdotool search --onlyvisible --name '^Alert$' >/dev/null 2>&1 && { said=1; break; }
      sleep 0.1
    done
  fi
  if ((said)); then
    PYTHONUTF8=1 timeout 90 /usr/bin/python3 "$words" "memory ran out" \
      "The unsaved work of every window is kept." || fail "the alert did not say why the batch stopped"
    front "$(window "Alert" 5)"
    keys Return
    gone "Alert"
  fi
  kill -0 "$tavro_pid" 2>/dev/null || fail "the program ended after the batch ($answer under $limit_kb kB)"
  term_ends_keeping 30 "the SIGTERM after the batch ($answer)" notes "Typed before the batch"
  rm -rf "$home/Documents/Tavrola/Unsaved Work"
  echo "memory-batch: $answer under $limit_kb kB: $( ((said)) && echo "stopped in words" || echo "finished")"
}

batch_under "${E2E_SMALL_LIMIT_KB:-1572864}" Open
batch_under "${E2E_LARGE_LIMIT_KB:-4194304}" Documents
echo "memory-batch: passed"
