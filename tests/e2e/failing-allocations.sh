#!/usr/bin/env bash
# The program on a private X display with the test's failing allocator
# preloaded (failing-allocations.cpp): while each of an open, an analysis,
# a collection's batch, a paste, a Save and a print runs, one allocation
# in N of all its threads' is refused, for N of 10^3, 10^4, 10^5 and 10^6,
# the notes window holding typed work meanwhile. Every run ends in words
# (an alert), in the work done, or in the program's end with the notes'
# typing kept; a SIGTERM after it ends the program within its grace, the
# typing kept; and the next start offers it. The table of runs is printed,
# and the runs that broke a rule are named after it.
#
#   tests/e2e/failing-allocations.sh build/tavro build/tests/e2e/libe2e_failing_allocations.so
set -euo pipefail

tavro=$(readlink -f "$1")
preload=$(readlink -f "$2")

e2e_name=failing-allocations
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool xclip python3
start_display

# A visible window of the program titled $1 (an unsaved mark allowed)
# within $2 seconds, or nothing: under refused allocations a step may not
# come, and the run says what came instead.
maybe_window() {
  local id
  for _ in $(seq $((${2:-10} * 20))); do
    kill -0 "$tavro_pid" 2>/dev/null || return 0
    id=$(xdotool search --all --onlyvisible --pid "$tavro_pid" --name "^$1\\*?\$" 2>/dev/null | head -n1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.05
  done
}
# The titles of the program's visible windows, one a line, sorted.
titles() {
  xdotool search --all --onlyvisible --pid "$tavro_pid" --name '.' getwindowname %@ 2>/dev/null | sort || true
}
alive() { kill -0 "$tavro_pid" 2>/dev/null; }

# The files each run's actions work on.
make_files() {
  printf 'As saved\n' >notes.txt
  large_grid "$files/grid.tgrid" 40 30
  batch_collection 4 30 20
  # The documents of 300 short paragraphs (the print's, the Save's) and the
  # paste's small one, which the pasted lines go into by the program's own
  # text engine (a plain text window's would go into Qt's, whose
  # allocations the preload passes over). The Save's holds many named
  # styles too: its paragraphs are written straight into the file, with
  # hardly an allocation, but each style as an element of its own, so that
  # its writing makes many thousand allocations, more than one in the
  # smallest N refuses.
  python3 - doc.tavrodoc 300 0 saved.tavrodoc 300 8000 paste.tavrodoc 1 0 <<'PY'
import sys
args = sys.argv[1:]
for name, count, styles in zip(args[0::3], args[1::3], args[2::3]):
    with open(name, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?><root>')
        if int(styles):
            f.write('<CharacterStyles>')
            for i in range(int(styles)):
                f.write('<FTCharacterStyle n="Style %d" sid="%d" b="1"/>' % (i, 100 + i))
            f.write('</CharacterStyles>')
        f.write('<Paragraphs>')
        for i in range(int(count)):
            f.write('<FTParagraph as="0.18" ls="1" a="1"><FTStyleRun f="DejaVu Sans" s="12" '
                    't="Entry %d of the list, printed as a document of short paragraphs."/></FTParagraph>' % i)
        f.write('</Paragraphs></root>')
PY
}

arm() { kill -s "SIGRTMIN+6" "$tavro_pid" 2>/dev/null || true; }
disarm() { kill -s "SIGRTMIN+7" "$tavro_pid" 2>/dev/null || true; }

# Each action: what is made ready unarmed (its windows opened), then what
# runs armed, and whether its work came to an end (its result there).
ready_open() { :; }
act_open() { second_start "$files/grid.tgrid"; }
done_open() { [[ -n $(maybe_window grid 1) ]]; }

ready_analysis() { grid_window=$(maybe_window grid 30); front "$grid_window"; before_windows=$(titles | grep -c . || true); }
act_analysis() {
  local w h
  read -r w h < <(xdotool getwindowgeometry "$grid_window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  xdotool mousemove --window "$grid_window" $((w - 70)) $((h - 15)) click 1   # Focus Cluster
}
done_analysis() { (($(titles | grep -c . || true) > before_windows)); }

ready_batch() { study=$(maybe_window batch 30); front "$study"; before_windows=$(titles | grep -c . || true); }
act_batch() { analyze_every_grid "$study"; }
done_batch() { (($(titles | grep -c . || true) >= before_windows + 4)); }

ready_paste() {
  python3 -c 'print("\n".join("Pasted line %d of the clipboard" % i for i in range(5000)))' |
    xclip -selection clipboard -i
  paste_window=$(maybe_window paste 30)
  front "$paste_window"
  click "$paste_window" 100 100
  keys ctrl+End
}
act_paste() { keys_now ctrl+v; }
done_paste() { titles | grep -qx 'paste\*'; }

# The document of many paragraphs, typed into and saved.
ready_save() { type_unsaved saved " and typed to be saved" 30; front "$(maybe_window saved 10)"; }
act_save() { keys_now ctrl+s; }
done_save() {
  grep -q "typed to be saved" saved.tavrodoc &&
    [[ -n $(xdotool search --all --onlyvisible --pid "$tavro_pid" --name '^saved$' 2>/dev/null) ]]
}

ready_print() {
  front "$(maybe_window doc 60)"
  print_dialog_up
}
act_print() { keys_now Return; }
done_print() { [[ -s doc.pdf ]]; }

declare -A opens=([open]="notes.txt" [analysis]="notes.txt grid.tgrid" [batch]="notes.txt batch.tgrids"
                  [paste]="notes.txt paste.tavrodoc" [save]="notes.txt saved.tavrodoc" [print]="notes.txt doc.tavrodoc")
table=()
broken=()

# One run: the action $1 with one allocation in $2 refused.
run() {
  local action=$1 every=$2 typed="Typed before the $1, one in $2" outcome took="-" offered failures status
  rm -rf "$work/home" "$work/files"
  make_home
  kept_folder="$home/Documents/Tavrola/Unsaved Work"
  cd "$files"
  make_files
  : >"$work/failed"
  # E2E_TRACE set: each refused allocation's stack goes to the error output.
  local tavro_env=(LD_PRELOAD="$preload" E2E_FAIL_EVERY="$every" E2E_FAIL_COUNT="$work/failed"
                   ${E2E_TRACE:+OOM_TRACE=1})
  # shellcheck disable=SC2086
  start_tavro ${opens[$action]}
  type_unsaved notes "$typed"
  "ready_$action"
  arm
  "act_$action"
  settle 0.5
  disarm
  settle 0.2
  # "refused counted", as the preload wrote them at the disarm.
  failures=$(tr ' ' / <"$work/failed" 2>/dev/null || true)
  if ! alive; then
    status=0
    wait "$tavro_pid" 2>/dev/null || status=$?
    outcome="ended (status $status)"
    # Where it ended, for the report: the last words of its error output.
    echo "$e2e_name: $action, one in $every ended; its error output ends:" >&2
    tail -n "${E2E_TRACE:+60}${E2E_TRACE:-12}" "$work/stderr" | sed 's/^/    /' >&2
  else
    # A long action (a Save, a paste) may go on after the disarm: its
    # words or its end are waited for.
    outcome=
    for _ in $(seq 100); do
      if titles | grep -qx 'Alert'; then
        outcome="words"
      elif "done_$action"; then
        outcome="done"
      fi
      [[ -n $outcome ]] && break
      sleep 0.1
    done
    if [[ -z $outcome ]]; then
      outcome="neither words nor the work done"
      broken+=("$action, one in $every: $outcome; its windows: $(titles | tr '\n' '|')")
      echo "$e2e_name: $action, one in $every: $outcome; its error output ends:" >&2
      tail -n "${E2E_TRACE:+200}${E2E_TRACE:-12}" "$work/stderr" | sed 's/^/    /' >&2
    fi
    local started
    started=$(date +%s%N)
    kill -TERM "$tavro_pid"
    while alive && (($(date +%s%N) - started < 20000000000)); do sleep 0.02; done
    took=$((($(date +%s%N) - started) / 1000000))
    if alive; then
      broken+=("$action, one in $every: the program had not ended 20 s after the SIGTERM")
      kill -KILL "$tavro_pid"
    elif ((took > 2500 * $(((${E2E_HOLD_MS:-500} + 499) / 500)))); then
      broken+=("$action, one in $every: the SIGTERM took $took ms to end the program")
    fi
    status=0
    wait "$tavro_pid" 2>/dev/null || status=$?
    ((status == 0)) || broken+=("$action, one in $every: the SIGTERM's end had status $status")
  fi
  grep -q "As saved" notes.txt || broken+=("$action, one in $every: the notes' file was changed")
  local kept
  kept=$(grep -ls -- "$typed" "$kept_folder"/notes\ *.txt 2>/dev/null | head -n1 || true)
  [[ -n "$kept" ]] || broken+=("$action, one in $every: the typed notes were not kept ($outcome)")
  # The next start, without the failing allocator, offers the typing.
  local tavro_env=()
  start_tavro
  if [[ -n $(maybe_window "Unsaved Work Kept" 30) ]]; then offered=yes; else offered=no; fi
  [[ $offered == yes ]] || broken+=("$action, one in $every: the next start did not offer the kept work")
  kill -TERM "$tavro_pid"
  ends_within 20 "the SIGTERM of the next start"
  wait "$tavro_pid" 2>/dev/null || true
  cd "$work"
  table+=("$(printf '%-9s %8s %14s %7s %-32s %s' "$action" "$every" "${failures:-?}" "$took" "$outcome" "$offered")")
}

# E2E_ACTIONS and E2E_EVERY, when set, choose the runs.
for action in ${E2E_ACTIONS:-open analysis batch paste save print}; do
  for every in ${E2E_EVERY:-1000 10000 100000 1000000}; do
    run "$action" "$every"
    echo "$e2e_name: ${table[-1]}"
  done
done

echo "$e2e_name: the runs:"
printf '%-9s %8s %14s %7s %-32s %s\n' action "one in" refused/counted "TERM ms" outcome offered
printf '%s\n' "${table[@]}"
if ((${#broken[@]} > 0)); then
  printf '%s\n' "${broken[@]}" >&2
  fail "${#broken[@]} runs broke a rule"
fi
echo "$e2e_name: passed"
