#!/usr/bin/env bash
# A net's edits by key, as the Orca screen reader speaks them (orca-kit.sh:
# Orca with a speech server that only logs): Insert on the canvas begins a
# node, a rename is said as one, the arrows along the row of node types
# only move the focus there and Space chooses the type, which the open node
# takes at Return, said; Delete of a node says the links that went with
# it, and Undo and Redo on the canvas say what they took back and did
# again.
#
#   tests/e2e/orca-net.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=orca-net
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/orca-kit.sh"
start_orca_session net.tnet
start_tavro_on net.tnet
net=$shown
settle 1

# The canvas below its two nodes, clicked where nothing is: Insert there
# begins a node, its label typed into the field. Insert is Orca's own key:
# its user has the next key pass by Orca+BackSpace first.
click "$net" 400 150
m=$(mark)
chord Insert BackSpace
hears_within "$m" "Bypass mode enabled"
keys Insert
hears_within "$m" "New node begun: type its label"
typeit "Town"
m=$(mark)
keys Return
hears_within "$m" "Node Town made"
# Back on the canvas, Town selected: a link from it to the next node.
keys Escape
m=$(mark)
chord ctrl l
hears_within "$m" "Link from Town: choose its end"
keys Left
m=$(mark)
keys Return
hears_within "$m" "Link made from Town to Example, Arrow"

# The link made, its end (Example) is selected: Return opens it into the
# label field, its label chosen whole, and a new one typed and confirmed is
# said as the rename.
keys Return
typeit "City"
m=$(mark)
keys Return
hears_within "$m" "Example renamed City"
keys Escape

# Open again, Tab to the row of types: two arrows move the focus along it,
# said as they go, and change nothing; Space chooses the type come to, Return gives it to
# the node.
keys Return
keys Tab
m=$(mark)
keys Right
keys Right
hears_within "$m" "Group"
settle 1
never_said "$m" "is now|chosen" "a type taken at an arrow"
keys space
hears_within "$m" "Type Group chosen"
m=$(mark)
keys Return
hears_within "$m" "City is now Group"
keys Escape

# Delete on City takes it with its link, said; Ctrl+Z and Ctrl+Shift+Z on
# the canvas say what they took back and did again.
m=$(mark)
keys Delete
hears_within "$m" "Node City deleted, with 1 link"
m=$(mark)
chord ctrl z
hears_within "$m" "Undone: Delete Nodes"
m=$(mark)
chord ctrl shift+z
hears_within "$m" "Redone: Delete Nodes"

kill "$tavro_pid" 2>/dev/null || true
echo "orca-net: passed"
