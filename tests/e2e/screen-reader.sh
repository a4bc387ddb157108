#!/usr/bin/env bash
# The program as a screen reader reads it: a private D-Bus session with the
# desktop's accessibility bus (at-spi2-core's launcher, which starts the
# bus and its registry), the program started with Qt's accessibility on, on
# a private X display, and its tree read by screen-reader.py through
# pyatspi, as Orca reads it: the grid window opened on family.tgrid, its
# field "Name" holding the grid's name, its element list read as a table (a
# rating read with its element and construct) and its Note field set by the
# reader and read back.
#
#   tests/e2e/screen-reader.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")
reader="$(dirname "$(readlink -f "$0")")/screen-reader.py"

e2e_name=screen-reader
source "$(dirname "$0")/e2e-kit.sh"
start_reader_session family.tgrid
start_tavro_on family.tgrid
read_aloud 120 "$reader" family Family Mother "Mother, warm – cold: 5" "Read by a screen reader" \
  || fail "the screen reader did not find what it looked for (its bus: $(sed 's/^/  /' "$work/launcher.log"))"
kill "$tavro_pid" 2>/dev/null || true
echo "screen-reader: passed"
