#!/usr/bin/env bash
# A long paste into a document window as the accessibility bus carries it
# to a screen reader, counted by paste-events.py: talk.tavrodoc opened with
# its text clicked into and the caret at its end, then 200 and 2,000
# one-line paragraphs of plain text pasted by Ctrl+V, and twice the whole
# document copied in the program's own form: each told as one insertion
# and a caret move or two, the notices not growing with the paragraphs.
# The bus and the program are started as for screen-reader.sh.
#
#   tests/e2e/paste-events.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")
counter="$(dirname "$(readlink -f "$0")")/paste-events.py"

e2e_name=paste-events
source "$(dirname "$0")/e2e-kit.sh"
need_tools xclip
start_reader_session talk.tavrodoc

start_tavro_on talk.tavrodoc
click "$shown" 300 300
keys ctrl+End
read_aloud 240 "$counter" talk "$tavro_pid" 200 2000 \
  || fail "a long paste told a screen reader more than one insertion, or more notices than a short one"
kill "$tavro_pid" 2>/dev/null || true
echo "paste-events: passed"
