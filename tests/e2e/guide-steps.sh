#!/usr/bin/env bash
# The user's guide followed as a newcomer reads it, on a private X display
# (Xvfb) with a window manager (openbox), driven by xdotool: the first grid
# of its "Grids" part step by step (elements added, constructs with their
# poles, ratings chosen from a rating cell's menu once Show › Value is
# ticked, one construct at a time, saved), then the node steps of its "Nets"
# part in a net opened from a file, whose window opens with the label field
# folded away: Edit › Text › Style brings it back, and so does the handle
# dragged down. Each step is quoted from docs/user-guide.md, which must still
# say it, and what it does is read back from the saved files.
#
#   tests/e2e/guide-steps.sh build/tavro tests/e2e/data docs/user-guide.md
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")
guide=$(readlink -f "$3")

e2e_name=guide-steps
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool
start_display
make_home
cp "$data/net.tnet" "$files/net.tnet"

# The guide, its lines joined, says $1 (a fixed text).
guide_says() {
  tr -s ' \n' '  ' <"$guide" | grep -qF -- "$1" || fail "the guide no longer says \"$1\""
}
# Answers the Save As dialog with the path $1.
save_as() {
  local d
  d=$(window "Save As")
  front "$d"
  keys ctrl+a
  typeit "$1"
  keys Return
  gone "Save As"
}

cd "$files"
start_tavro
manager=$(window "Tavrola Manager" 10)
front "$manager"

# --- Grids ------------------------------------------------------------------------------------
guide_says "1. Choose **File › New › Grid** (Ctrl+N)."
keys ctrl+n
grid=$(window "Untitled")
front "$grid"
read -r _ gheight < <(xdotool getwindowgeometry "$grid" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
gbar=$((gheight - 438))                                # the menu bar's height: the tabs lie below it

guide_says "2. On the **Options** tab, where the window opens, click the **Name** field and type the grid's name (the person it is elicited from)."
click "$grid" 300 $((gbar + 59))                       # the Name field
typeit "Pat"

guide_says "3. On the **Elements** tab, press **Add** and type the element's name, then press Return; repeat for each element."
click "$grid" 110 $((gbar + 12))                       # the Elements tab
for name in Self Mother; do
  click "$grid" 537 $((gbar + 341))                    # Add
  settle 0.5                                            # the button's press, then the editor
  typeit "$name"
  keys Return
done

guide_says "4. On the **Constructs** tab, press **Add** and type the construct's left pole, press Tab and type its right pole, then press Return; repeat for each construct."
click "$grid" 192 $((gbar + 12))                       # the Constructs tab
for poles in "calm tense" "warm cold"; do
  click "$grid" 542 $((gbar + 341))                    # Add
  settle 0.5
  typeit "${poles% *}"
  keys Tab
  settle 0.2
  typeit "${poles#* }"
  keys Return
done

guide_says "On the **Elements** tab, tick **Value** in the **Show** row: a column of ratings appears beside the names"
guide_says "Click a rating cell and choose the value from its pop-up menu. Then choose the next construct in the menu and rate again."
click "$grid" 110 $((gbar + 12))                       # the Elements tab
click "$grid" 200 $((gbar + 341))                      # Show: Value
settle 0.3
# The Constructs menu shows the last construct added, warm—cold: Self
# rated 2 (warm) there, from the cell's menu of "? Open", 1 … 5.
rate() {
  click "$grid" 557 $((gbar + 74 + 16 * $1))           # the rating cell of element $1 (0 the first)
  settle 0.4
  for _ in $(seq $(($2 + 1))); do keys Down; done
  keys Return
  settle 0.2
}
rate 0 2
rate 1 5
click "$grid" 465 $((gbar + 35))                       # the Constructs menu: calm—tense
settle 0.3
keys Up Return
settle 0.3
rate 0 4
rate 1 1

guide_says "6. Save with **File › Save** (Ctrl+S). Grids are saved as \`.tgrid\` files."
keys ctrl+s
save_as "$files/first.tgrid"
contains "$files/first.tgrid" "Pat"
contains "$files/first.tgrid" "$(printf '\tSelf\t')"
contains "$files/first.tgrid" "$(printf '\tMother\t')"
contains "$files/first.tgrid" "calm"
contains "$files/first.tgrid" "cold"
# The ratings as chosen, stored from 0 at the end of each element's row, in
# the order of the constructs: Self 4 (calm—tense) and 2 (warm—cold), Mother 1 and 5.
grep -q "$(printf '^E0\t.*\t3\t1\tSelf\t$')" "$files/first.tgrid" \
  || fail "Self's ratings are not 4 and 2: $(grep '^E0' "$files/first.tgrid")"
grep -q "$(printf '^E1\t.*\t0\t4\tMother\t$')" "$files/first.tgrid" \
  || fail "Mother's ratings are not 1 and 5: $(grep '^E1' "$files/first.tgrid")"

# --- Nets, in a net opened from a file ----------------------------------------------------------
guide_says "A net opened from a file shows only its canvas: choose **Edit › Text › Style** (Ctrl+Y) to bring back the field and the rows of types and links"
front "$manager"
open_file "$files/net.tnet"
net=$(window "net")
front "$net"
click "$net" 120 $((gbar + 120))                       # the canvas, below the folded panel
keys ctrl+y
settle 0.3
guide_says "**A node:** type its label into the field at the top of the window and press Return."
click "$net" 100 $((gbar + 20))                        # the label field
keys ctrl+a
typeit "Plan"
keys Return
keys ctrl+s
contains "$files/net.tnet" "$(printf '\tPlan\t')"

# The handle: the panel folded again by the same command, then the handle
# at the top right corner of the canvas dragged down brings the field back.
guide_says "or drag the small handle at the top right corner of the canvas, above the scroll bar, down."
read -r nwidth nheight < <(xdotool getwindowgeometry "$net" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
click "$net" 120 $((nheight - 30))                     # the canvas, below the open panel, above its bar
keys ctrl+y
settle 0.3
xdotool mousemove --window "$net" $((nwidth - 8)) $((gbar + 3)) mousedown 1
for y in 20 40 60 80; do xdotool mousemove --window "$net" $((nwidth - 8)) $((gbar + y)); sleep 0.05; done
xdotool mouseup 1
settle 0.3
click "$net" 100 $((gbar + 20))                        # the label field, still holding "Plan"
keys ctrl+a
typeit "Goal"
keys Return
keys ctrl+s
contains "$files/net.tnet" "$(printf '\tGoal\t')"

# The grid was saved; nothing should be left to ask about.
quit_ends
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi
echo "guide-steps: passed"
