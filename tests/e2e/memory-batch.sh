#!/usr/bin/env bash
# A collection's batch under an address-space limit (ulimit -v) on a private
# X display, as a user's machine presses it: at 1.5 GiB the windows of 300
# grids, opened (Open), fill the program's memory, and the batch stops in
# words, read from its alert as a screen reader reads it; at 2 GiB the
# reports of 300 grids go into one document a kind (Documents, when the
# question offers it: their windows opened otherwise, by a click on Open)
# and the batch finishes, or stops in words. Each time the program lives
# on, and a SIGTERM after it ends it with status 0 and the text typed into
# another window before the batch kept. The synopsis document Documents
# made is copied whole and saved without an alert, its file within what the
# reader takes; typed into, it is kept at the SIGTERM as a document, and
# the next start, under the same limit, opens the saved file and the kept
# one without an alert.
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


# No alert shows within a moment of $1 (what was done).
no_alert() {
  settle 1
  if xdotool search --onlyvisible --name '^Alert$' >/dev/null 2>&1; then
    fail "an alert came of $1"
  fi
}

# The reader's cap of a document file, in bytes.
document_cap=$((96 * 1024 * 1024))

# The file $1 is a document the reader takes, its charts held compact.
a_document_that_opens() {
  local size
  size=$(stat -c %s "$1")
  ((size > 0 && size <= document_cap)) || fail "$1 holds $size bytes, past the reader's $document_cap"
  grep -Eq ' (p|g)="' "$1" || fail "$1 holds no chart as its drawing or PNG"
  ! grep -q '<FTPicture[^>]* d="' "$1" || fail "$1 holds a chart as its raw pixels"
}

# After Documents under a limit of $1 kB: the synopsis document copied whole
# without an alert, typed into and saved (Save asks for its name) without
# an alert; typed into again, kept at a SIGTERM as a document; the saved
# file and the kept one opened by the next start.
documents_saved_copied_kept() {
  local synopsis d kept
  synopsis=$(window "Batch Synopsis" 30)
  front "$synopsis"
  click "$synopsis" 200 200
  keys ctrl+a
  keys ctrl+c
  no_alert "the copy of the whole synopsis"
  # Typed into, it has something to save: Save asks for its name.
  type_unsaved "Batch Synopsis" "Typed into the synopsis"
  keys ctrl+s
  d=$(window "Save As" 30)
  front "$d"
  keys ctrl+a
  typeit "$files/synopsis.tavrodoc"
  keys Return
  gone "Save As"
  window "synopsis" 60 >/dev/null
  no_alert "the save of the synopsis"
  a_document_that_opens "$files/synopsis.tavrodoc"
  grep -q 'Typed into the synopsis' "$files/synopsis.tavrodoc" || fail "the saved synopsis lacks what was typed"
  type_unsaved synopsis "Typed after the save"
  term_ends_keeping 60 "the SIGTERM after the Documents" notes "Typed before the batch"
  kept=$(find "$home/Documents/Tavrola/Unsaved Work" -name 'synopsis *.tavrodoc' 2>/dev/null | head -n1)
  [[ -n $kept ]] || fail "the synopsis typed into was not kept as a document"
  a_document_that_opens "$kept"
  grep -q 'Typed after the save' "$kept" || fail "the kept synopsis lacks what was typed into it"
  start_tavro "$files/synopsis.tavrodoc" "$kept"
  for _ in $(seq 1200); do
    (($(xdotool search --onlyvisible --name '^synopsis' 2>/dev/null | grep -c .) >= 2)) && break
    sleep 0.05
  done
  (($(xdotool search --onlyvisible --name '^synopsis' 2>/dev/null | grep -c .) >= 2)) ||
    fail "the next start did not open the saved and the kept synopsis"
  # Put away once the documents are up, so that they take no key meant for it.
  dismiss_kept_notice 60
  no_alert "opening the saved and the kept synopsis"
  kill -TERM "$tavro_pid"
  ends_within 60 "the SIGTERM after the documents were opened again"
  ended_with_0 "the SIGTERM after the documents were opened again"
}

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
    question=$(xdotool search --onlyvisible --name '^(Batch Analysis|Confirm)$' 2>/dev/null | head -n1 || true)
    [[ -n $question ]] && break
    sleep 0.05
  done
  [[ -n $question ]] || fail "the batch asked nothing"
  front "$question"
  if [[ $(xdotool getwindowname "$question") == Confirm ]]; then
    # Its default is Cancel, which would open nothing and pass all the same.
    answer="Open (Documents not offered)"
    click_ok "$question"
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
  # The answer was taken: windows, or the documents, came of it.
  if [[ $answer == Documents ]]; then
    window "Batch Synopsis" 30 >/dev/null
  elif ! ((said)); then
    (($(count_windows) > 8)) || fail "no windows opened after $answer"
  fi
  if [[ $answer == Documents ]]; then
    documents_saved_copied_kept "$limit_kb"
  else
    term_ends_keeping 30 "the SIGTERM after the batch ($answer)" notes "Typed before the batch"
  fi
  rm -rf "$home/Documents/Tavrola/Unsaved Work"
  echo "memory-batch: $answer under $limit_kb kB: $( ((said)) && echo "stopped in words" || echo "finished")"
}

batch_under "${E2E_SMALL_LIMIT_KB:-1572864}" Open 300
batch_under "${E2E_LARGE_LIMIT_KB:-2097152}" Documents 300
echo "memory-batch: passed"
