"""What the scripts that read the program over the accessibility bus share:
the program's top-level window found by its title, waited for, and every
object under one."""
import sys
import time

import pyatspi


def program_window(title, said_as):
    """The program's top-level window titled `title`, waited for; the script
    named `said_as` ends, saying so, when it does not come."""
    return program_window_where(lambda w: w.name == title, said_as, "titled %r" % title)


def program_window_where(test, said_as, what):
    """The program's first top-level window that passes `test`, waited for;
    the script named `said_as` ends, saying there is no window `what`, when
    none comes."""
    for _ in range(300):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != "Tavro":
                continue
            for j in range(app.childCount):
                w = app.getChildAtIndex(j)
                if w is not None and test(w):
                    return w
        time.sleep(0.1)
    print("%s: no window %s among the program's" % (said_as, what), file=sys.stderr)
    sys.exit(1)

def walk(node, depth=0):
    """Every object under node, node first."""
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)
