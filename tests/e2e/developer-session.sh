#!/usr/bin/env bash
# The developer's windows in the built program, run as a process on a
# private X display (Xvfb) with a window manager (openbox) and a private
# home, driven by xdotool: started with TAVRO_DEVELOPER=1, the Developer
# menu opens each of its windows once; the self-test window runs its test,
# the induction window opens the worked example and lists its rules, the
# debug window lists the live objects, the graphics window draws its first
# test (read back from the window's pixels with e2e_window_pixels); then
# Quit, and the program must end with status 0 and nothing on its error
# output.
#
#   tests/e2e/developer-session.sh build/tavro build/tests/e2e/e2e_window_pixels
set -euo pipefail

tavro=$(readlink -f "$1")
pixels=$(readlink -f "$2")

e2e_name=developer-session
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool
start_display
make_home
printf '\tD\t1\t2\t3\ncolour\tred\tblue\nsize\tsmall\tlarge\n1\t2\n2\t?\n1\t1\n' >"$files/example.txt"

# The ids of the visible windows, sorted. A search can fail while a window
# comes or goes (under load, now and then); it is asked again.
visible() {
  local ids
  for _ in $(seq 20); do
    ids=$(xdotool search --onlyvisible --name '.' 2>/dev/null) && { sort <<<"$ids"; return 0; }
    sleep 0.05
  done
  fail "the visible windows could not be listed"
}
# The ids of every shown window, named or not (a menu has no name), sorted.
shown() {
  xdotool search --onlyvisible --class '.' 2>/dev/null | sort || true
}
# The count of dark pixels the window $1 shows. In a sanitised build the
# reader's own leaks at exit (the display connection's) are not the
# program's and are not looked for.
dark() {
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$pixels" "$1" 2>/dev/null ||
    fail "the pixels of a window could not be read"
}
# Waits up to 5 seconds for the window $1 to show at least $3 more dark
# pixels than the $2 it showed before; $4 names what was asked.
darker() {
  local now
  for _ in $(seq 50); do
    now=$(dark "$1")
    (( now - $2 >= $3 )) && return 0
    settle 0.1
  done
  fail "$4 did not show: $(( now - $2 )) more dark pixels, not $3"
}
# Opens item $1 (from 0) of the Developer menu from the window $2 and
# answers the window it opened, waited for up to 15 seconds: a sanitised
# build on a busy machine can take more than 5 to show the debug window.
developer() {
  local before after id menu="" popups
  before=$(visible)
  popups=$(shown)
  # The menu is a window of its own, without a name; the keys go to it once
  # it shows, which a sanitised build on a busy machine can take seconds to do.
  # Alt+D reaches the menu bar only once the window has taken the focus from
  # the one before, which such a build can be late to notice: unanswered, the
  # window is brought forward and the keys are sent again.
  for _ in 1 2 3; do
    front "$2"
    keys alt+d
    for _ in $(seq 70); do
      menu=$(comm -13 <(echo "$popups") <(shown) | head -n1)
      [[ -n "$menu" ]] && break 2
      sleep 0.05
    done
  done
  [[ -n "$menu" ]] || fail "the Developer menu did not open"
  for _ in $(seq "$1"); do keys Down; done
  keys Return
  for _ in $(seq 300); do
    after=$(visible)
    id=$(comm -13 <(echo "$before") <(echo "$after") | head -n1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.05
  done
  fail "Developer item $1 opened no window"
}

tavro_env=(TAVRO_DEVELOPER=1)
start_tavro
manager=$(window "Tavrola Manager" 10)

# The self-test window (item 1): "Test" runs TestSplit on the empty input.
tests=$(developer 1 "$manager")
[[ "$(xdotool getwindowname "$tests")" == "Tests" ]] || fail "item 1 opened \"$(xdotool getwindowname "$tests")\""
front "$tests"
click "$tests" 540 $(( $(height_of "$tests") - 500 + 24 ))

# The induction window (item 3): Open the worked example, then Induct.
induct=$(developer 3 "$manager")
front "$induct"
bar=$(( $(height_of "$induct") - 500 ))
click "$induct" 555 $((bar + 18))                  # Open
d=$(window "Open")
front "$d"
keys ctrl+a
typeit "$files/example.txt"
keys Return
gone "Open"
front "$induct"
click "$induct" 555 $((bar + 50))                  # Induct
xdotool windowclose "$induct" 2>/dev/null || keys alt+F4

# The debug window (item 6): Objects.
debug=$(developer 6 "$manager")
front "$debug"
click "$debug" 538 $(( $(height_of "$debug") - 600 + 22 ))

# The graphics window (item 11): tick "Test 1", which repaints the canvas
# with its three framed pictures. Their frames alone are some 1,200 dark
# pixels, whatever the font (a tick mark is a few dozen), so the tick is
# seen to have taken when the window shows at least 800 more. The box lies
# 412 to 432 pixels down the content, which is 800 high under the window's
# menu bar; the bar's height, set by the font, is the window's less 800.
graphics=$(developer 11 "$manager")
front "$graphics"
settle 0.2
blank=$(dark "$graphics")
click "$graphics" 30 $(( $(height_of "$graphics") - 800 + 422 ))
darker "$graphics" "$blank" 800 "Test 1's pictures"

# Every other window once.
for item in 0 2 4 5 7 8 9 10; do
  developer "$item" "$manager" >/dev/null
done

front "$manager"
keys ctrl+q
for _ in $(seq 400); do
  kill -0 "$tavro_pid" 2>/dev/null || break
  s=$(xdotool search --onlyvisible --name '^Save$' 2>/dev/null | head -n1 || true)
  [[ -n "$s" ]] && fail "quitting asked to save"
  sleep 0.05
done
kill -0 "$tavro_pid" 2>/dev/null && fail "the program did not end"
ended_with_0
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi
echo "developer-session: passed"
