"""Reads the program's alert over the accessibility bus, as a screen reader
would: succeeds when one of the program's windows says every phrase given
(in its title, its labels or its text), waited for up to 60 seconds.

    python3 alert_words.py "cannot be opened" "too large to open"
"""
import sys
import time

import pyatspi


def words_of(node, depth=0):
    said = []
    if node is None or depth > 12:
        return said
    for text in (node.name, node.description):
        if text:
            said.append(text)
    try:
        t = node.queryText()
        said.append(t.getText(0, t.characterCount))
    except NotImplementedError:
        pass
    for i in range(node.childCount):
        said += words_of(node.getChildAtIndex(i), depth + 1)
    return said


phrases = sys.argv[1:]
heard = []
for _ in range(600):
    desktop = pyatspi.Registry.getDesktop(0)
    heard = []
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "Tavro":
            continue
        for j in range(app.childCount):
            said = " ".join(words_of(app.getChildAtIndex(j)))
            heard.append(said)
            if all(p in said for p in phrases):
                sys.exit(0)
    time.sleep(0.1)
print("alert-words: no window of the program says %r; they say %r" % (phrases, heard), file=sys.stderr)
sys.exit(1)
