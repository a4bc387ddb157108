#!/usr/bin/env bash
# A collection's batch analysis as the Orca screen reader speaks it
# (orca-kit.sh: Orca with a speech server that only logs): 45 grids of 250
# elements and 250 constructs, every one selected, Socio › Analyze; the
# windows the batch opens say nothing while it runs, so the box with Stop
# is said as a dialog with its text and its Stop, which has the focus, and
# Return on Stop, pressed by ear, ends the batch short of its windows.
#
#   tests/e2e/orca-batch.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=orca-batch
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/orca-kit.sh"
need_orca
need_tools python3
start_display
make_home
cd "$files"
# Four analyses of 45 grids: 180 windows, fewer than the batch opens
# without asking, and long past the box's delay. A sanitizer's build runs
# each analysis several times slower (E2E_HOLD_MS over its 500 ms) and so
# answers the reader as seldom: its grids are smaller, each analysis as
# long as in the plain build, the batch still long past the delay.
side=250
(( ${E2E_HOLD_MS:-500} > 500 )) && side=100
batch_collection 45 "$side" "$side"
start_accessibility_bus
start_orca

start_tavro batch.tgrids
study=$(window "batch" 30)
front "$study"
settle 1
# Every grid selected, the Socio page chosen; Analyze pressed once the
# reader has told the page, as a listener would press it.
sbar=$(($(height_of "$study") - 500))
m=$(mark)
click "$study" 100 $((sbar + 60))                      # the list's first grid
chord ctrl a                                           # every grid, Ctrl held while the reader passes the key on
click "$study" 114 $((sbar + 12))                      # Socio
hears_within "$m" "Analyze 45 grids" 60
quiet=0
for _ in $(seq 300); do
  n=$(mark)
  sleep 0.5
  if (( $(mark) == n )); then quiet=1; break; fi
done
((quiet)) || fail "Orca did not fall silent after the Socio page was told"
m=$(mark)
xdotool mousemove --window "$study" 545 $((sbar + 353)) click 1   # Analyze
window "Tavro" 60 >/dev/null
hears_within "$m" "Tavro dialog" 60
hears_within "$m" "Analyzing the grids…" 30
hears_within "$m" "Stop push button" 30
# Stop, by ear: Return on the button that has the focus.
keys_now Return
gone "Tavro"
settle
stopped_at=$(count_windows)
((stopped_at < 180)) || fail "the batch opened all its windows though Stop was pressed"
settle 0.5
(( $(count_windows) == stopped_at )) || fail "windows went on opening after Stop"
kill "$tavro_pid" 2>/dev/null || true
echo "orca-batch: passed ($stopped_at windows at the Stop)"
