#!/usr/bin/env bash
# The notices a document window's style panel sends over the accessibility
# bus as the caret moves, counted by panel-events.py as a screen reader
# receives them: talk.tavrodoc (a first paragraph and a second one right
# aligned with a left margin of 36 points) opened with its text clicked
# into, the panel shown by Ctrl+Y and hidden by it again. The bus and the
# program are started as for screen-reader.sh.
#
#   tests/e2e/panel-events.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")
counter="$(dirname "$(readlink -f "$0")")/panel-events.py"

e2e_name=panel-events
source "$(dirname "$0")/e2e-kit.sh"
start_reader_session talk.tavrodoc
start_tavro_on talk.tavrodoc
click "$shown" 300 300
keys ctrl+Home
read_aloud 150 "$counter" talk "$tavro_pid" 36 \
  || fail "the style panel told a screen reader what it should not have"
kill "$tavro_pid" 2>/dev/null || true
echo "panel-events: passed"
