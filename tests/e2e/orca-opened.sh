#!/usr/bin/env bash
# Windows that open from a notice, as the Orca screen reader speaks them
# (orca-kit.sh: Orca with a speech server that only logs), five times in
# the one run: a window can lose its name to the one opened just after it,
# or to a key the reader takes while no window is active. The kept-work
# notice, said whole as it comes at the start; its Open the Files opens two
# windows, one after the other, Alt+I let go as they open: the last one
# stays the active window, and no other is named after it; Orca names it by
# its title in every round.
#
#   tests/e2e/orca-opened.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=orca-opened
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/orca-kit.sh"
start_orca_session

# Once the program has done with the opening, the window titled $2 is the
# active one, and the last window Orca named since the mark $1 is no other
# one: no window opened or active before it took the front back after it;
# Orca has named it by its title. $3 says when, for a failure.
named_in_front() {
  said_within "$1" "$2 frame" ||
    fail "$3: Orca did not name the window \"$2\" (said: $(said "$1" | tr '\n' '|'))"
  settle 1
  local active last
  active=$(xdotool getactivewindow getwindowname)
  [[ $active == "$2" ]] || fail "$3: the active window is \"$active\", not \"$2\""
  last=$(said "$1" | grep -E ' frame\.?$' | tail -n 1 || true)
  [[ -z $last || ${last%.} == "$2 frame" ]] || fail "$3: the last window Orca named was \"$last\": $(said "$1" | tr '\n' '|')"
}

# The work of two windows kept by an earlier end, told at the next start.
kept_folder="$home/Documents/Tavrola/Unsaved Work"
keep_two() {
  rm -rf "$kept_folder"
  mkdir -p "$kept_folder"
  chmod 700 "$home/Documents/Tavrola" "$kept_folder"
  printf 'Plans\n' >"$kept_folder/Plans 2027-01-01 10-00-00.txt"
  printf 'Letter\n' >"$kept_folder/Letter 2027-01-01 10-00-00.txt"
  chmod 600 "$kept_folder"/*.txt
  printf '%s\t%s\t%s\t%s\n' \
    "Plans 2027-01-01 10-00-00.txt" "Plans" "$files/Plans.txt" "new" \
    "Letter 2027-01-01 10-00-00.txt" "Letter" "$files/Letter.txt" "new" >"$kept_folder/Kept work.txt"
}
for round in 1 2 3 4 5; do
  keep_two
  m=$(mark)
  start_tavro
  notice=$(window "Unsaved Work Kept" 30)
  window "Tavrola Manager" 30 >/dev/null
  # The notice is said whole as it comes (a key pressed before the reader
  # has caught up with the start would have it skip the notice).
  said_within "$m" "alert Unsaved Work Kept" 60 ||
    fail "round $round: Orca did not say the notice: $(said "$m" | tr '\n' '|')"
  hears_within "$m" "Letter 2027-01-01 10-00-00.txt"
  front "$notice"
  m=$(mark)
  chord alt i
  gone "Unsaved Work Kept"
  for kept in "Plans 2027-01-01 10-00-00" "Letter 2027-01-01 10-00-00"; do
    window "$kept" 30 >/dev/null
  done
  named_in_front "$m" "Letter 2027-01-01 10-00-00" "round $round of Open the Files"
  for kept in "Plans 2027-01-01 10-00-00" "Letter 2027-01-01 10-00-00"; do
    front "$(window "$kept")"
    chord ctrl w
    gone "$kept"
  done
  front "$(window "Tavrola Manager")"
  quit_ends
done

kill "$tavro_pid" 2>/dev/null || true
echo "orca-opened: passed"
