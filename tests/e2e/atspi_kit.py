"""What the scripts that read the program over the accessibility bus share:
the program's top-level window found by its title, waited for."""
import sys
import time

import pyatspi


def program_window(title, said_as):
    """The program's top-level window titled `title`, waited for; the script
    named `said_as` ends, saying so, when it does not come."""
    for _ in range(300):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != "Tavro":
                continue
            for j in range(app.childCount):
                w = app.getChildAtIndex(j)
                if w is not None and w.name == title:
                    return w
        time.sleep(0.1)
    print("%s: no window titled %r among the program's" % (said_as, title), file=sys.stderr)
    sys.exit(1)
