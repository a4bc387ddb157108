#!/usr/bin/env bash
# Tests of the keys as a user's keyboard gives them: test programs run on a
# private X display (the xcb platform, with a window manager), where their
# RealKeys type through the X server with xdotool, so each key reaches the
# widget the window system gives it to (a combo box, not its line edit).
#
#   tests/e2e/real-keys.sh build/tests/tests_app 'EveryNumberField.*:RealKeys*.*' [program filter]...
set -euo pipefail

e2e_name=real-keys
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool
start_display
make_home
while (($# >= 2)); do
  program=$(readlink -f "$1")
  filter=$2
  shift 2
  env "${keep_modules_env[@]}" "${home_env[@]}" QT_QPA_PLATFORM=xcb "$program" --gtest_filter="$filter" >"$work/stdout" 2>"$work/stderr" || {
    tail -n 80 "$work/stdout" >&2
    fail "$(basename "$program") $filter failed on the X display"
  }
  grep -q '\[  PASSED  \]' "$work/stdout" || fail "$(basename "$program") $filter ran no test"
  grep -E '^\[ +(OK|SKIPPED) +\]' "$work/stdout" | sed 's/^/    /'
done
echo "real-keys: passed"
