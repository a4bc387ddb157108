#!/usr/bin/env bash
# A SIGTERM that comes while a grid window's analysis computes ends the
# program within the box's delay, with status 0 and the unsaved work kept,
# on a private X display: a grid of 1000 elements and 1000 constructs is
# opened and Focus Cluster clicked; once the analysis's box shows, the
# signal comes. The text typed into a notes window before is kept in
# "Unsaved Work", and no analysis window opens.
#
#   tests/e2e/analysis-signal.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=analysis-signal
source "$(dirname "$0")/e2e-kit.sh"
start_session python3

large_grid "$files/Large.tgrid" 1000 1000
notes_as_saved

start_tavro notes.txt Large.tgrid
grid=$(window "Large")
type_unsaved notes "Typed before the analysis"
front "$grid"
# The bar of analyses stands at the window's bottom right: Focus Cluster
# 70 points left of the right edge and 15 above the bottom.
read -r gwidth gheight < <(xdotool getwindowgeometry "$grid" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
before=$(count_windows)
xdotool mousemove --window "$grid" $((gwidth - 70)) $((gheight - 15)) click 1   # not waited on
# The analysis's box, once its delay has passed: the computation is under way.
window "Tavro" 60 >/dev/null
ends_at_signal TERM 3 "the analysis"
unsaved_notes_kept "Typed before the analysis"
((before > 1)) || fail "the notes and the grid were not shown"
