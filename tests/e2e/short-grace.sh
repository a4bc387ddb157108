#!/usr/bin/env bash
# The session manager's short grace, on a private X display: notes, a
# document and a grid of about 120 MB changed, the grid in front, then a
# SIGTERM and a SIGKILL one second later. The small windows are kept first,
# each listed as it is written, so that the grace that cannot hold the
# grid's keep still holds theirs, and the next start tells of them.
#
#   tests/e2e/short-grace.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=short-grace
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool python3
start_display
make_home
kept_folder="$home/Documents/Tavrola/Unsaved Work"
cd "$files"

printf 'Notes\n' >notes.txt
cp "$data/letter.tavrodoc" .
# 3,000 rating constructs by 20,000 elements: some 120 MB, whose keep takes
# more than the second of grace.
python3 - large.tgrid 3000 20000 <<'PY'
import random, sys
path, constructs, elements = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(25)
with open(path, "w", encoding="utf-8", newline="") as f:
    f.write("\ufeff\tGrid\t9#\t%d\t%d\tLarge\t\t\t2026-12-17\t08:20:00\t192.0.2.2\tTavrola V2.0\tTavroGrid\n"
            % (constructs, elements))
    for c in range(constructs):
        f.write("C%d\tR\t1\t0\t3\t1\t7\t\t1*\t3\tleft %d\t5*\t7\tright %d\t\n" % (c, c, c))
    for e in range(elements):
        # Ratings 1 to 7, stored from 0.
        f.write("E%d\t1\t0\t%s\tE%d\t\n" % (e, "\t".join(str(rng.randrange(7)) for _ in range(constructs)), e))
    f.write("_Name\tLarge\n_MaxR\t7\n")
PY

start_tavro notes.txt letter.tavrodoc large.tgrid
grid=$(window large 120)
# A loaded machine may mark a title late beside the large grid.
type_unsaved notes "Notes of the short grace" 60
type_unsaved letter "Letter of the short grace" 60
# The grid's first element renamed, its window left in front.
front "$grid"
read -r _ gheight < <(xdotool getwindowgeometry "$grid" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
gbar=$((gheight - 438))
click "$grid" 110 $((gbar + 12))                       # the Elements tab
click "$grid" 200 $((gbar + 74))                       # the first element's name
settle 0.3                                              # the editor opens after the click
typeit "Renamed"
keys Return
window 'large\*' 60 >/dev/null
[[ "$(xdotool getactivewindow getwindowname)" == large* ]] || fail "the grid's window is not in front"

# The session manager's grace: one second, a real one, once the program
# has done what it was given.
settle 0.5
kill -TERM "$tavro_pid"
sleep 1
kill -KILL "$tavro_pid" 2>/dev/null || true
wait "$tavro_pid" 2>/dev/null || true
rm -f large.tgrid
list="$kept_folder/Kept work.txt"
[[ -f "$list" ]] || fail "no list of kept work was written within the grace"
for title in notes letter; do
  grep -q "$(printf '\t%s\t' "$title")" "$list" || fail "the list does not name \"$title\": $(cat "$list")"
done
contains "$(find "$kept_folder" -name 'notes *.txt' | head -n1)" "Notes of the short grace"
contains "$(find "$kept_folder" -name 'letter *.tavrodoc' | head -n1)" "Letter of the short grace"
find "$kept_folder" -name 'large *' -size +1M -delete

# The next start tells what was kept.
start_tavro --append notes.txt
dismiss_kept_notice 30
front "$(window notes 30)"
quit_ends
echo "short-grace: passed"
