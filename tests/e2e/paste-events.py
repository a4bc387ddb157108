#!/usr/bin/python3
# The notices a long paste sends over the accessibility bus, counted as a
# screen reader receives them (pyatspi's event listeners, every object,
# window and focus notice of the program): for each count of one-line
# paragraphs given, the text is put on the clipboard (xclip) and pasted by
# Ctrl+V into the document's text, which has the focus; the paste is told
# as one insertion of the whole text at the caret and a caret move or two,
# however many paragraphs it brings, and no more notices of the document's
# window in all for the largest count than for the smallest (a paste that
# outlasts the box's delay on a loaded machine shows the box with Stop,
# whose notices are shown apart). What the program sent for a key is
# all in once the program is idle (PID) and has answered a question asked
# after it. Ends with status 0, or says what was heard.
#
#   paste-events.py TITLE PID COUNT...
import subprocess
import sys
import time

import pyatspi

import atspi_kit

title, pid, counts = sys.argv[1], int(sys.argv[2]), [int(c) for c in sys.argv[3:]]

# A caret move for the paste, and one more where the window puts the caret
# in view: more is a move told as the paste goes.
CARET_MOVES = 2

heard = []


def fail(what):
    print("paste-events: " + what, file=sys.stderr)
    sys.exit(1)


def window_of(node):
    """The name of the top-level window the object stands in."""
    for _ in range(60):
        parent = node.parent
        if parent is None or parent.getRole() == pyatspi.ROLE_APPLICATION:
            return node.name
        node = parent
    return None


def listen(event):
    try:
        heard.append((event.type, event.source, event.detail1, event.detail2,
                      event.any_data if isinstance(event.any_data, str) else None, window_of(event.source)))
    except Exception:       # an object gone meanwhile
        pass


# A paste that outlasts the box's delay (on a loaded machine) shows the
# box with Stop, which takes the focus and gives it back: its notices and
# the focus's coming and going are the box's, not the paste's.
def of_paste(events, window_name):
    return [e for e in events if e[5] == window_name and not e[0].startswith(("window:", "focus:"))
            and e[0] not in ("object:state-changed:focused", "object:state-changed:active")]


def settle():
    atspi_kit.settle(pid, 3000)


def focused_text(window):
    for _ in range(200):
        for node in atspi_kit.walk(window):
            if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRole() == pyatspi.ROLE_TEXT:
                return node
        time.sleep(0.1)
    fail("no text of the window %r has the focus" % title)


def on_clipboard(text):
    """The text on the clipboard, served by xclip until the next owner
    takes it, and read back."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(300):
        got = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True)
        if got.returncode == 0 and got.stdout.decode() == text:
            return
        time.sleep(0.1)
    fail("the clipboard does not hold the %d characters given to it" % len(text))


def characters(pane):
    return pane.queryText().characterCount


def key(name):
    subprocess.run(["xdotool", "key", "--delay", "20", name], check=True)
    settle()


def paste(pane, paragraphs):
    """The notices of a Ctrl+V of that many paragraphs of plain text (None:
    the whole document, copied by Ctrl+A and Ctrl+C in the program's own
    form, pasted at its end): (type, source, detail1, detail2, text)
    each, with the caret's offset before and the text pasted."""
    if paragraphs is None:
        key("ctrl+a")
        key("ctrl+c")
        key("ctrl+End")
        t = pane.queryText()
        text = t.getText(0, t.characterCount)
    else:
        text = "\n".join("Pasted line %d of the long list" % i for i in range(paragraphs))
        on_clipboard(text)
    settle()
    atspi_kit.pump()
    at = pane.queryText().caretOffset
    before = characters(pane)
    first = len(heard)
    subprocess.run(["xdotool", "key", "--delay", "20", "ctrl+v"], check=True)
    # Every paragraph in, and the program idle after it.
    for _ in range(1200):
        atspi_kit.pump()
        if characters(pane) >= before + len(text):
            break
        time.sleep(0.05)
    else:
        fail("the paste of %s did not come into the text (%d characters of %d)"
             % ("%d paragraphs" % paragraphs if paragraphs else "the whole document", characters(pane) - before,
                len(text)))
    settle()
    # A question after the key: the program answers it once it has sent
    # every notice before it, and the bus hands them over in that order.
    pane.queryText().caretOffset
    settle()
    atspi_kit.pump()
    return heard[first:], at, text


def said(events):
    """The notices by kind and source, counted."""
    kinds = {}
    for e in events:
        try:
            what = "%s of %s %r" % (e[0], e[1].getRoleName(), e[1].name)
        except Exception:
            what = e[0]
        kinds[what] = kinds.get(what, 0) + 1
    return ", ".join("%s x%d" % kv for kv in sorted(kinds.items()))


for kind in ("object:", "window:", "focus:"):
    pyatspi.Registry.registerEventListener(listen, kind)

window = atspi_kit.program_window_where(lambda w: w.name.startswith(title), "paste-events", "titled %r" % title)
pane = focused_text(window)

def plain(text):
    """A text with its paragraph ends written alike."""
    return text.replace("\r\n", "\n").replace("\r", "\n").replace("\u2029", "\n")


totals = []
# The counts of plain text, then the whole document twice in the
# program's own form: the first of these may also tell the tab selector's
# menu of character styles filled (the document's styles listed once the
# window has met them), the second nothing but the paste.
pastes = counts + [None, None]
for paragraphs in pastes:
    what = "%d paragraphs" % paragraphs if paragraphs else "the whole document in its own form"
    events, at, text = paste(pane, paragraphs)
    inserted = [e for e in events if e[0] == "object:text-changed:insert"]
    moved = [e for e in events if e[0] == "object:text-caret-moved"]
    removed = [e for e in events if e[0] == "object:text-changed:delete"]
    if len(inserted) != 1:
        fail("a paste of %s was told as %d insertions (%s)" % (what, len(inserted), said(events)))
    _, source, offset, length, got, _ = inserted[0]
    if source != pane or offset != at or length != len(text):
        fail("a paste of %s was told as %d characters at %d of %s %r, not %d at %d of the text"
             % (what, length, offset, source.getRoleName(), source.name, len(text), at))
    if got is None or plain(got) != plain(text):
        fail("a paste of %s was told with another text (%s characters)" % (what, len(got) if got else "no"))
    if removed:
        fail("a paste of %s into no selection told %d removals" % (what, len(removed)))
    if not 1 <= len(moved) <= CARET_MOVES:
        fail("a paste of %s was told with %d caret moves (%s)" % (what, len(moved), said(events)))
    if moved[-1][2] != at + len(text):
        fail("the last caret move of a paste of %s is to %d, not to its end %d" % (what, moved[-1][2], at + len(text)))
    told = of_paste(events, window.name)
    totals.append(len(told))
    print("paste-events: %s (%d characters) told by %d notices: %s" % (what, len(text), len(told), said(told)))
    if len(told) < len(events):
        print("paste-events: and by the box with Stop and the focus: %s" % said([e for e in events if e not in told]))

# Every paste but the first in the program's own form tells no more than
# the smallest one.
later = totals[1:len(counts)] + totals[len(counts) + 1:]
if max(later) > totals[0]:
    fail("the notices of a paste grow with its paragraphs: %s for %s" % (totals, pastes))
print("paste-events: a paste is told once, whatever its paragraphs")
