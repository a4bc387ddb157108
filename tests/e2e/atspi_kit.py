"""What the scripts that read the program over the accessibility bus share:
the program's top-level window found by its title, waited for, and every
object under one; the notices come in while pump hands them over, and
settle waits for the program to be idle."""
import os
import sys
import time

import pyatspi
from gi.repository import GLib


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


def pump():
    """Every notice the bus has brought, handed to the listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def busy_mark(pid):
    """The states of the threads of the process pid and the processor time
    they took; None once it has ended."""
    states, ticks = "", 0
    try:
        for t in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/stat" % (pid, t)) as f:
                rest = f.read().rsplit(") ", 1)[1].split()
            states += rest[0]
            ticks += int(rest[11]) + int(rest[12])
    except (OSError, IndexError):
        return None
    return states, ticks


def settle(pid, looks=1000):
    """Until the process pid has done what it was given: every thread
    asleep and no processor time taken between two looks 30 ms apart (as
    the end-to-end kit's settle), for up to that many looks; the notices
    are pumped meanwhile."""
    before = busy_mark(pid)
    for _ in range(looks):
        time.sleep(0.03)
        pump()
        now = busy_mark(pid)
        if now is None or (now == before and set(now[0]) <= {"S"}):
            return
        before = now
