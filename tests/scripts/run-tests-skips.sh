#!/usr/bin/env bash
# dev/run-tests over a small test folder of its own (a CTestTestfile.cmake
# written here): a script that skips with status 77 and says why, a gtest
# test skipped with a message of two lines, one skipped without a word, one
# that passes and one that fails. At the end each skipped test is listed with
# its reason, and the status is ctest's.
#
#   tests/scripts/run-tests-skips.sh dev/run-tests
set -uo pipefail
script=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A folder name with a blank in it, as a user's may have.
build="$work/a build"
mkdir -p "$build"
cat >"$build/CTestTestfile.cmake" <<'EOF'
add_test(e2e.NeedsFuse "/bin/sh" "-c" "echo starting; echo 'needs-fuse: skipped: no FUSE file system can be mounted here'; exit 77")
set_tests_properties(e2e.NeedsFuse PROPERTIES SKIP_RETURN_CODE 77)
add_test(Files.AsAnotherUser "/bin/sh" "-c" "printf '[ RUN      ] Files.AsAnotherUser\\n/t/FileTest.cpp:12: Skipped\\nonly root can be\\nanother user\\n\\n[  SKIPPED ] Files.AsAnotherUser (0 ms)\\n'")
set_tests_properties(Files.AsAnotherUser PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
add_test(Quiet "/bin/sh" "-c" "exit 77")
set_tests_properties(Quiet PROPERTIES SKIP_RETURN_CODE 77)
add_test(Passes "/bin/sh" "-c" "echo fine; echo \"$TMPDIR\" >>\"$RUN_TESTS_SEEN\"; mkdir -p \"$TMPDIR/left behind\"; chmod 500 \"$TMPDIR/left behind\"")
add_test(Fails "/bin/sh" "-c" "echo wrong; exit 1")
EOF

reasons="Skipped, and why:
  e2e.NeedsFuse: needs-fuse: skipped: no FUSE file system can be mounted here
  Files.AsAnotherUser: only root can be another user
  Quiet: (it said nothing)"
# name  ctest arguments  expected status  whether the reasons follow
export RUN_TESTS_SEEN="$work/seen"
: >"$RUN_TESTS_SEEN"
for row in "all||8|yes" "passing-and-skipped|-E Fails|0|yes" "none-skipped|-R Passes|0|no"; do
  IFS='|' read -r name arguments status listed <<<"$row"
  # shellcheck disable=SC2086 # the arguments are words
  out=$("$script" "$build" 2 $arguments 2>&1)
  code=$?
  if [[ $code -ne $status ]]; then
    echo "run-tests: $name: ended with status $code, not $status"
    failed=1
  fi
  tail=$(sed -n '/^Skipped, and why:$/,$p' <<<"$out")
  expected=""
  [[ $listed == yes ]] && expected=$reasons
  if [[ "$tail" != "$expected" ]]; then
    echo "run-tests: $name: the skipped tests' reasons differ:"
    diff <(echo "$expected") <(echo "$tail")
    failed=1
  fi
done
# What a test leaves in its temporary folder (one of the run's own, never
# the system's) goes with the run, even a folder it may not write.
while IFS= read -r seen; do
  if [[ -z $seen || $seen == /tmp || $seen == "${TMPDIR:-/tmp}" ]]; then
    echo "run-tests: the tests' temporary folder was \"$seen\", not one of the run's own"
    failed=1
  elif [[ -e $seen ]]; then
    echo "run-tests: $seen was left after the run"
    failed=1
  fi
done <"$work/seen"
((failed == 0)) && echo "run-tests: passed"
exit $failed
