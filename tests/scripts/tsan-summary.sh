#!/usr/bin/env bash
# The summary of a ThreadSanitizer run (dev/tsan-summary) over fixture report
# files, compared whole with what it should say: the reports by kind and
# function without their places, and the reports each rule hid summed over
# the processes (two processes that each had a rule match). A run whose
# files hold only hidden reports passes; one with reports fails.
#
#   tests/scripts/tsan-summary.sh dev/tsan-summary tests/scripts/data/tsan
set -uo pipefail
summary=$(readlink -f "$1")
data=$(readlink -f "$2")
rules="$data/some rules.supp"
failed=0
# case  expected status
for row in "reported 1" "hidden-only 0"; do
  read -r name status <<<"$row"
  out=$("$summary" "$data/$name" "$rules")
  code=$?
  expected=$(<"$data/$name.expected")
  # Quoted replacements: a folder's name may hold any character.
  expected=${expected//@REPORTS@/"$data/$name"}
  expected=${expected//@RULES@/"$rules"}
  if [[ "$out" != "$expected" ]]; then
    echo "tsan-summary: $name: the summary differs:"
    diff <(echo "$expected") <(echo "$out")
    failed=1
  fi
  if [[ $code -ne $status ]]; then
    echo "tsan-summary: $name: ended with status $code, not $status"
    failed=1
  fi
done
((failed == 0)) && echo "tsan-summary: passed"
exit $failed
