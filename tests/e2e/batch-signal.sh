#!/usr/bin/env bash
# A SIGTERM that comes while a collection's batch analysis runs ends the
# program within seconds, with status 0 and the unsaved work kept, on a
# private X display: a collection of 50 grids is opened, every grid selected,
# Socio › Analyze clicked; once the batch's box shows and its windows are
# opening, the signal comes. The text typed into a notes window before is
# kept in "Unsaved Work", and no window opens after the end began.
#
#   tests/e2e/batch-signal.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(cd "$(dirname "$0")/data" && pwd)

e2e_name=batch-signal
source "$(dirname "$0")/e2e-kit.sh"
start_session python3

# 50 grids of 150 elements and 150 constructs: the batch's four analyses
# open 200 windows, as many as it opens without asking first, which lasts
# some seconds past the box's delay.
start_batch_over_unsaved_notes 50 150 150
# The batch's box, once its delay has passed: the batch is under way.
window "Tavro" 60 >/dev/null
before=$(count_windows)
ends_at_signal TERM 10 "the batch"
unsaved_notes_kept "Typed before the batch"
# The notes, the collection, the Manager and the box stood beside the
# batch's windows.
((before > 4)) || fail "the batch had opened no window when the signal came"
((before < 204)) || fail "the batch had opened all its windows before the signal came"
