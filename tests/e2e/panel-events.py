#!/usr/bin/python3
# The notices one key sends over the accessibility bus in a document window
# whose style panel is shown, and once the panel is hidden again, counted
# as a screen reader receives them (pyatspi's event listeners): a key that
# keeps the caret in text of one format tells nothing of the panel; a key
# that takes it to a paragraph of another format tells only of the fields
# whose text changed; a hidden panel tells nothing at all, and shows the
# format at the caret when it is shown again. The document's text must
# have the focus, its first paragraph holding the caret, its second one
# formatted otherwise (LEFT, the second's left margin in points, as the
# panel shows it). Each key is typed with xdotool; what the program sent
# for it is all in once the program is idle (PID) and has answered a
# question asked after it. Ends with status 0, or says what was heard.
#
#   panel-events.py TITLE PID LEFT
import subprocess
import sys
import time

import pyatspi

import atspi_kit

title, pid, left = sys.argv[1], int(sys.argv[2]), sys.argv[3]

heard = []


def fail(what):
    print("panel-events: " + what, file=sys.stderr)
    sys.exit(1)


def listen(event):
    try:
        heard.append((event.type, event.source))
    except Exception:       # an object gone meanwhile
        pass


def settle():
    atspi_kit.settle(pid)


def focused_text(window):
    for _ in range(200):
        for node in atspi_kit.walk(window):
            states = node.getState()
            if states.contains(pyatspi.STATE_FOCUSED) and node.getRole() == pyatspi.ROLE_TEXT:
                return node
        time.sleep(0.1)
    fail("no text of the window %r has the focus" % title)


def fields(window, pane):
    """The text fields other than the document's text, with their texts."""
    out = {}
    for node in atspi_kit.walk(window):
        if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and node != pane:
            t = node.queryText()
            out[node] = (node.name, t.getText(0, t.characterCount), node.getState().contains(pyatspi.STATE_SHOWING))
    return out


def press(key, pane):
    """The notices that came of the key: (type, source) each."""
    atspi_kit.pump()
    first = len(heard)
    subprocess.run(["xdotool", "key", "--delay", "20", key], check=True)
    settle()
    # A question after the key: the program answers it once it has sent
    # every notice before it, and the bus hands them over in that order.
    pane.queryText().caretOffset
    atspi_kit.pump()
    return heard[first:]


def of_panel(events, pane, window):
    return [(t, s) for t, s in events if s != pane and s != window and s.getRole() != pyatspi.ROLE_FRAME]


def said(events):
    return ", ".join("%s of %s %r" % (t, s.getRoleName(), s.name) for t, s in events)


for kind in ("object:text-changed", "object:text-selection-changed", "object:text-caret-moved",
             "object:state-changed", "object:property-change", "object:selection-changed",
             "object:value-changed", "object:children-changed", "object:visible-data-changed"):
    pyatspi.Registry.registerEventListener(listen, kind)

window = atspi_kit.program_window(title, "panel-events")
pane = focused_text(window)

# Ctrl+Y shows the panel.
press("ctrl+y", pane)
shown = [f for f, (_, _, showing) in fields(window, pane).items() if showing]
if len(shown) < 8:
    fail("the style panel shows %d text fields after Ctrl+Y" % len(shown))

# Within text of one format, the panel tells nothing.
for key in ("End", "Home", "Right", "shift+Right"):
    events = of_panel(press(key, pane), pane, window)
    if events:
        fail("%s in text of one format with the panel shown sent %d notices: %s" % (key, len(events), said(events)))

# Down to the paragraph formatted otherwise: only the fields whose text changed tell.
before = fields(window, pane)
events = of_panel(press("Down", pane), pane, window)
after = fields(window, pane)
changed = {f for f in after if f in before and after[f][1] != before[f][1]}
if not any(after[f][1] == left for f in changed):
    fail("no field of the panel shows the left margin %r after Down: %r" % (left, sorted(after[f][:2] for f in changed)))
quiet = [(t, s) for t, s in events if s not in changed and s.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)]
if quiet:
    fail("fields whose text did not change told of Down: %s" % said(quiet))
print("panel-events: Down to another format told %d notices of %d changed fields: %s" % (len(events), len(changed), said(events)))

# Hidden again, the panel tells nothing, whatever the caret meets.
press("ctrl+y", pane)
if any(showing for _, _, showing in fields(window, pane).values()):
    fail("a field of the style panel still shows after the second Ctrl+Y")
for key in ("Up", "Down", "Up", "End"):
    events = of_panel(press(key, pane), pane, window)
    if events:
        fail("%s with the panel hidden sent %d notices: %s" % (key, len(events), said(events)))

# Shown again, it shows the format at the caret: the second paragraph's.
press("Down", pane)
press("ctrl+y", pane)
texts = [t for _, t, showing in fields(window, pane).values() if showing]
if left not in texts:
    fail("the panel shown again on the second paragraph does not show its left margin %r: %r" % (left, texts))
print("panel-events: one key told nothing of the panel, shown or hidden")
