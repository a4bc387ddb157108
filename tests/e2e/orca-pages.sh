#!/usr/bin/env bash
# A window's row of pages and a text nobody types into, as the Orca screen
# reader speaks them (orca-kit.sh: Orca with a speech server that only
# logs). In a net's Styles window the Node page chosen by Ctrl+Tab from a
# field: Shift+Tab from the page's first field comes to the row at the Node
# tab, said as such, never at the Net tab; Tab goes on to the page again.
# In a grid's Class Edit dialog, Tab and Ctrl+Tab out of the class's
# definition (a formatted text shown read-only) are said with the control
# they come to, the Note.
#
#   tests/e2e/orca-pages.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=orca-pages
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/orca-kit.sh"
start_orca_session net.tnet family.tgrid
# The family grid with one class of its elements, as a class list is stored.
sed -e 's/\t9#\t1\t3\t/\t9#\t1 1\t3\t/' -e '/^E2\t/a D0\t0\t0\t0\tFriends\tclose ones\t' \
  "$files/family.tgrid" >"$files/classes.tgrid"

start_tavro_on net.tnet
net=$shown
settle 1

# Edit › Text › Edit Style (Ctrl+Shift+Y) opens the Styles window on its
# Net page; both modifiers held while the key goes, as chord holds one.
xdotool keydown ctrl keydown shift
settle 0.2
xdotool key y
settle 0.2
xdotool keyup shift keyup ctrl
settle 0.2
styles=$(window "Styles net" 30)
front "$styles"
m=$(mark)
chord ctrl Tab
hears_within "$m" "Node"
# From the page's first field back to the row: the tab of the page shown.
m=$(mark)
chord shift Tab
hears_within "$m" "Node page tab"
never_said "$m" "Net page tab" "the tab of a page that does not show"
m=$(mark)
keys Tab
hears_within "$m" "combo box"
never_said "$m" "page tab" "another tab of the row"

# The grid's Classes page, its class chosen by a click on its number and
# opened by Alt+Return: Tab through the dialog up to the definition, said
# as a read-only text, and on out of it to the class's Note.
second_start "$files/classes.tgrid"
[[ $started -eq 0 ]] || fail "handing classes.tgrid over ended with status $started"
grid=$(window "classes" 30)
front "$grid"
click "$grid" 269 32                                   # the Classes tab
click "$grid" 12 100                                   # the first class's number
m=$(mark)
chord alt Return
window "Class Edit" 20 >/dev/null
hears_within "$m" "Class Edit"
for _ in $(seq 20); do
  m=$(mark)
  keys Tab
  said_within "$m" "read only text" 5 && break
done
said "$m" | grep -q "read only text" || fail "Tab did not come to the class's definition: $(said "$m" | tr '\n' '|')"
m=$(mark)
keys Tab
hears "$m" "Note text."
# Back by Shift+Tab, and out again by Ctrl+Tab.
m=$(mark)
chord shift Tab
hears_within "$m" "read only text"
m=$(mark)
chord ctrl Tab
hears "$m" "Note text."

kill "$tavro_pid" 2>/dev/null || true
echo "orca-pages: passed"
