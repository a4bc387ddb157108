#!/usr/bin/env bash
# The box with Stop that a collection's batch analysis shows stays in front
# of the windows the batch opens, drawn, and its Stop takes a real click, on
# a private X display under a window manager (which puts each new window on
# top): a collection of 50 grids is opened, every grid selected, Socio ›
# Analyze clicked; once the box shows and windows keep opening, the box is
# the topmost window, its text and Stop are on the screen, and a click on
# Stop ends the batch short of its 200 windows.
#
#   tests/e2e/batch-box-front.sh build/tavro build/tests/e2e/e2e_window_pixels
set -euo pipefail

tavro=$(readlink -f "$1")
pixels=$(readlink -f "$2")

e2e_name=batch-box-front
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool xprop python3
start_display
make_home
cd "$files"

# 50 grids of 300 elements and 300 constructs: the batch's four analyses
# open 200 windows, as many as it opens without asking first, which lasts
# some seconds past the box's delay.
batch_collection 50 300 300

start_tavro batch.tgrids
study=$(window "batch")
front "$study"
analyze_every_grid "$study"
box=$(window "Tavro" 60)
# The topmost window the window manager stacks, as X names it (hex).
topmost() { xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*, \(0x[0-9a-f]*\)$/\1/p; s/.*# \(0x[0-9a-f]*\)$/\1/p'; }
# The count of dark pixels on the screen where the box is: its text and
# Stop when it is drawn in front; a blank box has none. In a sanitised
# build the reader's own leaks at exit are not the program's.
box_dark() { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$pixels" "$box" 2>/dev/null || echo 0; }
# The box showed with some windows of the batch; more open after it.
shown=$(count_windows)
now=$shown
for _ in $(seq 600); do
  now=$(count_windows)
  (( now >= shown + 8 )) && break
  sleep 0.05
done
(( now >= shown + 8 )) || fail "no window of the batch opened after its box showed"
# In front and drawn, while windows go on opening.
front_and_drawn=0
for _ in $(seq 100); do
  if [[ $(( $(topmost) )) -eq $(( box )) ]] && (( $(box_dark) > 100 )); then
    front_and_drawn=1
    break
  fi
  sleep 0.05
done
((front_and_drawn)) || fail "the batch's box was not in front of its windows, drawn (topmost $(topmost), box $(printf '0x%x' "$box"), $(box_dark) dark pixels)"
# Stop, clicked where the box shows it, ends the batch: the box goes and
# no more windows open.
read -r bwidth bheight < <(xdotool getwindowgeometry "$box" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
xdotool mousemove --window "$box" $((bwidth - 50)) $((bheight - 24)) click 1
gone "Tavro"
settle
stopped_at=$(count_windows)
((stopped_at < 203)) || fail "the batch opened all its windows though Stop was clicked"
settle 0.5
(( $(count_windows) == stopped_at )) || fail "windows went on opening after Stop"
kill "$tavro_pid" 2>/dev/null || true
echo "batch-box-front: passed ($stopped_at windows at the Stop)"
