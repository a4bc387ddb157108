#!/usr/bin/env python3
"""Runs the Orca screen reader for the end-to-end tests.

    run-orca.py SPEECH_LOG PREFS_DIR [DEBUG_FILE]

What Orca says goes to SPEECH_LOG, one utterance a line (tavro_speech_log,
a speech server that speaks nothing); its settings are Orca's defaults,
kept in PREFS_DIR (a private folder), with braille off (its start can hang
without a braille display). DEBUG_FILE, when given, gets Orca's debug
output, line by line.

The process is named tavro-orca, not orca, and starts Orca's own entry
point without its launcher's check for other Orcas: the launcher refuses
to start while any other process named orca of the user runs on the
machine (the user's own screen reader, another test's), and a screen
reader started with --replace kills every process named orca. This one
listens on the test's private session bus, so it neither stops nor is
stopped by any other. It ends on SIGTERM as Orca does.

Ends with status 77 (a skipped test) when Orca is not installed.
"""
import ctypes
import os
import sys

NAME = b"tavro-orca"


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    log, prefs = sys.argv[1], sys.argv[2]
    here = os.path.dirname(os.path.abspath(__file__))
    sys.argv[0] = NAME.decode()
    try:
        ctypes.CDLL(None).prctl(15, ctypes.c_char_p(NAME), 0, 0, 0)   # PR_SET_NAME
    except (OSError, AttributeError):
        pass
    os.environ["TAVRO_SPEECH_LOG"] = os.path.abspath(log)
    sys.path.insert(0, here)
    try:
        from orca import debug
        from orca import orca
    except ImportError as error:
        print("Orca is not installed (dev/install-deps installs it): %s" % error, file=sys.stderr)
        return 77
    if len(sys.argv) == 4:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(sys.argv[3], "w", buffering=1, encoding="utf-8")
    os.makedirs(prefs, exist_ok=True)
    manager = orca.getSettingsManager()
    if not manager:
        print("Orca's settings manager did not start", file=sys.stderr)
        return 1
    manager.activate(prefs, {"enableBraille": False, "speechServerFactory": "tavro_speech_log"})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
