#!/usr/bin/env bash
# A collection's batch under an address-space limit (ulimit -v) on a private
# X display, as a user's machine presses it: at 1.5 GiB the windows of 300
# grids, opened (Open), fill the program's memory, and the batch stops in
# words, read from its alert as a screen reader reads it; at 4 GiB the
# reports of 300 grids go into one document a kind (Documents, when the
# question offers it: their windows opened otherwise) and the batch
# finishes, or stops in words. Each time the program lives on, and a
# SIGTERM after it ends it with status 0 and the text typed into another
# window before the batch kept.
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


# The batch of $3 grids of 20 elements and 20 constructs (the four analyses
# open four windows a grid, past what the batch opens without asking) under
# a limit of $1 kB, the question answered by $2 (Open or Documents): it
# ends, or stops in words, with the program alive.
batch_under() {
  local limit_kb=$1 answer=$2 question
  batch_collection "$3" 20 20
  limit_memory "$limit_kb"
  printf 'As saved\n' >"$files/notes.txt"
  start_tavro notes.txt batch.tgrids
  study=$(window "batch" 60)
  type_unsaved notes "Typed before the batch"
  front "$study"
  analyze_every_grid "$study"
  # The question, once the first grid's windows were measured: past the
  # memory it offers Documents beside Open; within it, Open alone (the
  # windows are opened then).
  question=""
  for _ in $(seq 2400); do
    question=$(xdotool search --onlyvisible --name '^(Save|Confirm)$' 2>/dev/null | head -n1 || true)
    [[ -n $question ]] && break
    sleep 0.05
  done
  [[ -n $question ]] || fail "the batch asked nothing"
  front "$question"
  if [[ $(xdotool getwindowname "$question") == Confirm ]]; then
    answer="Open (Documents not offered)"
    keys_now Return
  elif [[ $answer == Open ]]; then
    keys_now alt+o
  else
    keys_now alt+d
  fi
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

batch_under "${E2E_SMALL_LIMIT_KB:-1572864}" Open 300
batch_under "${E2E_LARGE_LIMIT_KB:-4194304}" Documents 300
echo "memory-batch: passed"
