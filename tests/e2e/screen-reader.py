#!/usr/bin/python3
# What a screen reader finds of the program through the accessibility bus,
# read with pyatspi as Orca reads it: the program, its grid window by its
# title, there the text field named by its label "Name" holding the grid's
# name, the element list as a table whose rows are the elements, headed by
# their names, and whose rating cell reads with its element and construct,
# and the Note field, whose words a reader sets as a user would type them and reads
# back. Ends with status 0, or names what it did not find.
#
#   screen-reader.py TITLE NAME ELEMENT RATING NOTE
import sys
import time

import pyatspi

import atspi_kit

title, name, element, reading, note = sys.argv[1:6]


def fail(what):
    print("screen-reader: " + what, file=sys.stderr)
    sys.exit(1)


def walk(node, depth=0):
    """Every object under node, the cells of tables left out (a table is
    read through its table interface)."""
    if node is None or depth > 40:
        return
    yield node
    if node.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
        return
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)




def find(window, roles, named):
    for node in walk(window):
        if node.getRole() in roles and node.name == named:
            return node
    fail("no %s named %r in the window %r" % ("/".join(pyatspi.Role(r).value_nick for r in roles), named, title))


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


fields = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
window = atspi_kit.program_window(title, "screen-reader")

# The grid's name, in the field its label names.
name_field = find(window, fields, "Name")
if text_of(name_field) != name:
    fail("the field named \"Name\" holds %r, not %r" % (text_of(name_field), name))

# The element list: a table of the elements, each row headed by its name.
elements = find(window, (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE), "Elements")
table = elements.queryTable()
found = [table.getAccessibleAt(r, 1).name for r in range(table.nRows)]
if element not in found:
    fail("the element list reads %r, without %r" % (found, element))
row = found.index(element)
if table.getRowDescription(row) != element:
    fail("the row of %r is headed %r" % (element, table.getRowDescription(row)))

# The element's rating on the construct the list shows (its last column,
# the values, hidden until Show › Value is ticked: the table holds the
# columns shown), read with both. The box is ticked as a reader ticks it.
shown = table.nColumns
value_box = None
# The Elements page's box comes first, before the Constructs page's.
for node in walk(window):
    if node.getRole() == pyatspi.ROLE_CHECK_BOX and node.name == "Show values":
        value_box = node
        break
if value_box is None:
    fail("no box that shows the values beside the element list among %r" % [
        n.name for n in walk(window) if n.getRole() == pyatspi.ROLE_CHECK_BOX])
if not value_box.getState().contains(pyatspi.STATE_CHECKED):
    value_box.queryAction().doAction(0)
for _ in range(100):
    if table.nColumns > shown:
        break
    time.sleep(0.05)
else:
    fail("the element list shows %d columns after Value is ticked, as before" % table.nColumns)
rating = table.getAccessibleAt(row, table.nColumns - 1).name
if rating != reading:
    fail("the rating of %r reads %r, not %r" % (element, rating, reading))

# A reader types into the Note field and reads the words back.
note_field = find(window, fields, "Note")
note_field.queryEditableText().setTextContents(note)
for _ in range(50):
    if text_of(note_field) == note:
        break
    time.sleep(0.1)
else:
    fail("the Note field holds %r after a reader set %r" % (text_of(note_field), note))
print("screen-reader: read %r, %d elements, and set the note" % (name, table.nRows))
