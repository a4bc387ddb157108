#!/usr/bin/env bash
# A SIGTERM obeyed during each long work on the main thread, on a private
# X display, the program watching its own main thread for holds (the kit's
# hold watch fails the run on any): the start's open of 600 grid files,
# once the question about them was answered Open and their box shows, ends
# within 2.5 seconds with status 0, no more windows opened; and Align on a
# net of 350,000 nodes all selected, the signal sent as the command is
# chosen, ends the program within 2.5 seconds of the signal with the net's
# change kept in "Unsaved Work".
#
#   tests/e2e/long-work-signal.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(cd "$(dirname "$0")/data" && pwd)

e2e_name=long-work-signal
source "$(dirname "$0")/e2e-kit.sh"
start_session python3

# --- 600 files named at the start.
grid_copies 600 6 6
start_tavro "${grids[@]}"
open_at_question 60
# The open's box, once its delay has passed: the files are opening.
window "Tavro" 60 >/dev/null
before=$(count_windows)
term_ends_promptly "the open of 600 files"
((before < 600)) || fail "every file had opened before the signal came"
echo "long-work-signal: the open of 600 files ended in $took ms ($before windows)"

# --- Align on a net of 350,000 nodes, all selected.
# A hold this part causes that is not the command's: the canvas's paint of
# the thousands of nodes it shows at once (a paint cannot look at the events).
expected_holds='tv::MapCanvas::Event_Paint'
python3 - "$data/net.tnet" "$files/big.tnet" 350000 <<'PY'
import sys
source, path, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
lines = open(source, encoding="utf-8").read().split("\n")
at = next(i for i, l in enumerate(lines) if l.startswith("N\t"))
end = next(i for i, l in enumerate(lines) if l.startswith("L\t"))
# Rows of 300 nodes 20 points apart across and 10 down, so that they cover
# the canvas: a click anywhere on it is over a node.
nodes = ["0\t0\t%d\t%d\t35\t19\tN%d\t" % (20 + (i % 300) * 20, 20 + (i // 300) * 10, i) for i in range(n)]
out = lines[:at] + ["N\t%d\t0\t-1" % n] + nodes + lines[end:]
open(path, "w", encoding="utf-8").write("\n".join(out))
PY
start_tavro big.tnet
net=$(window "big" 180)
front "$net"
read -r nwidth nheight < <(xdotool getwindowgeometry "$net" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
click "$net" $((nwidth / 2)) $((nheight / 2))
keys ctrl+a
# The node menu over a node, its first item Align.
xdotool mousemove --window "$net" $((nwidth / 2)) $((nheight / 2)) click 3
settle 0.3
keys_now Down Return
sleep 0.2
term_ends_promptly "Align on 350,000 nodes"
kept=$(find "$kept_folder" -name "big *" 2>/dev/null | head -n1)
[[ -n "$kept" ]] || fail "the aligned net was not kept"
# Aligned with the node under the mouse, each node across or down onto
# its column or its row: the 350,000 places the net's nodes had (one a
# node) have come down to a few thousand.
places=$(awk -F'\t' 'n > 0 && n <= 350000 { print $3 "," $4; n++ } /^N\t/ { n = 1 }' "$kept" | sort -u | wc -l)
((places < 10000)) || fail "the kept net's nodes stand at $places places: Align had not run"
echo "long-work-signal: passed (Align's end in $took ms)"
