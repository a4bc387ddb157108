#!/usr/bin/env bash
# A Save to a disk that stops answering (a FUSE file system of the test's
# own, held-disk, whose every answer the test holds, as a network share
# waits on a server that has stopped): the box with Stop shows within its
# delay and the main thread is never held meanwhile (the hold watch); Stop
# gives the save up in an alert that says so in words (read over the
# accessibility bus, as a screen reader reads it), the window keeps its
# changes and the other window takes typing while the disk still holds the
# worker; a SIGTERM during a second
# such Save keeps every window's work within the grace, and once the disk
# answers the program has ended with 0 (a thread the kernel holds in the
# disk's answer holds the process's exit until then, beyond any signal's
# reach) and the file is as it was, nothing left beside it. Skipped (77),
# saying why, where held-disk was not built
# (libfuse3-dev), the superuser or /dev/fuse is missing, or no FUSE file
# system can be mounted.
#
#   tests/e2e/held-disk-save.sh build/tavro build/tests/e2e/held-disk
set -euo pipefail

tavro=$(readlink -f "$1")
helper=${2:-}

here="$(dirname "$(readlink -f "$0")")"
e2e_name=held-disk-save
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/held-disk-kit.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (dev/install-deps installs python3-pyatspi)"
start_share_session "$work/share"
start_accessibility_bus
start_tavro "$share/notes.txt" other.txt
type_unsaved notes "Typed on the share" 60
type_unsaved other "Typed here" 60
before=$(boxes)

# The disk stops answering; Save.
touch "$hold"
front "$(window notes 10)"
keys ctrl+s
box=$(new_box 5 "the Save")
front "$box"
keys Escape
for _ in $(seq 100); do [[ -z "$(comm -13 <(echo "$before") <(boxes))" ]] && break; sleep 0.05; done
[[ -z "$(comm -13 <(echo "$before") <(boxes))" ]] || fail "the box stayed after Escape"
# The stopped save says so in one alert.
alert=$(window Alert 10)
PYTHONUTF8=1 timeout 60 /usr/bin/python3 "$here/alert_words.py" '"notes.txt" was not saved' \
  "Its disk did not answer" "Nothing was written" "the window keeps its changes" ||
  fail "the alert of the stopped save did not say so in words"
front "$alert"
keys Return
gone Alert
window 'notes\*' 5 >/dev/null
# The worker still waits on the disk: the other window takes typing.
type_unsaved other "Typed while the disk held the save" 10
contains "$backing/notes.txt" "As saved"

# A second Save, and a SIGTERM while it waits on the disk: the work of both
# windows is kept within the grace.
front "$(window 'notes\*' 10)"
keys ctrl+s
new_box 5 "the Save" >/dev/null
kill -TERM "$tavro_pid"
kept_within_the_grace "Typed on the share" "Typed while the disk held the save"
# The disk answers again: the program is gone at once, the file as it was.
rm -f "$hold"
ends_within 10 "the SIGTERM once the disk answered"
ended_with_0 "the SIGTERM during a held save"
contains "$backing/notes.txt" "As saved"
lacks "$backing/notes.txt" "Typed on the share"
left=$(ls -A "$backing" | grep -v -x -e notes.txt || true)
[[ -z "$left" ]] || fail "the stopped saves left beside the file: $left"
echo "$e2e_name: passed"
