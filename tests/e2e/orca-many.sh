#!/usr/bin/env bash
# The windows of many files opened at once, as the Orca screen reader
# speaks them (orca-kit.sh: Orca with a speech server that only logs),
# three times in the one run: past 200 files the program asks first; the
# question answered Open, the windows open without taking the front one
# by one, and the last one comes to the front at the end, active, named by
# Orca by its title every time and no other window named after it.
#
#   tests/e2e/orca-many.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=orca-many
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/orca-kit.sh"
start_orca_session

names=()
for n in $(seq -w 1 201); do
  printf 'Note %s\n' "$n" >"$files/Note $n.txt"
  names+=("$files/Note $n.txt")
done
last="Note 201"

for round in 1 2 3; do
  start_tavro "${names[@]}"
  question=$(window_of "$tavro_pid" "Confirm" 60)
  front "$question"
  m=$(mark)
  chord alt o
  window_of "$tavro_pid" "$last" 120 >/dev/null
  said_within "$m" "$last frame" 120 ||
    fail "round $round: Orca did not name the last window opened; it said: $(said "$m" | tail -n 20 | tr '\n' '|')"
  gone "Confirm"
  named_last_in_front "$m" "$last" "round $round"
  quit_ends 60
done

echo "orca-many: passed"
