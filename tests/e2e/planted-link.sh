#!/usr/bin/env bash
# Another user's link in a shared folder (mode 1777, as the system's
# temporary folder), on a private X display: the user's new grid saved
# through the Save As chooser under the link's name, "report.tgrid", a link
# another user made to the user's own grid in a folder of the user's alone.
# The program refuses in an alert whose words, read as a screen reader
# reads them, name the link and the grid it leads to; it asks no "Replace?",
# offers the chooser again (cancelled), and the user's grid holds what it
# held, the link left as it was. Quit ends the program with status 0 and
# nothing on its error output. Only root can give a link another owner:
# elsewhere the run is skipped (77), saying so.
#
#   tests/e2e/planted-link.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")
here="$(dirname "$(readlink -f "$0")")"
data="$here/data"

e2e_name=planted-link
source "$(dirname "$0")/e2e-kit.sh"
if [[ $(id -u) -ne 0 ]]; then
  echo "$e2e_name: skipped: only root can make a link that another user owns"
  exit 77
fi
need_tools python3
start_reader_session family.tgrid
cd "$files"

# A user with no name here, whom the words call by number.
planter=12345
while getent passwd "$planter" >/dev/null; do planter=$((planter + 1)); done
mkdir -m 700 "$home/Documents"
precious="$home/Documents/precious.tgrid"
cp family.tgrid "$precious"
cp "$precious" "$work/precious-before"
shared="$work/shared"
mkdir "$shared"
chmod 1777 "$shared"
ln -s "$precious" "$shared/report.tgrid"
chown -h "$planter:$planter" "$shared/report.tgrid"

start_tavro family.tgrid
front "$(window family 30)"
keys ctrl+n
front "$(window Untitled 30)"
keys ctrl+s
d=$(window "Save As")
front "$d"
keys ctrl+a
typeit "$shared/report.tgrid"
keys Return
alert=$(window "Alert" 30)
PYTHONUTF8=1 timeout 60 /usr/bin/python3 "$here/alert_words.py" \
  '"report.tgrid" is a link that a save does not follow' \
  "“$shared/report.tgrid” is a link to “$precious” that another user (number $planter) made in “$shared”" \
  "Tavro follows no other user's link in such a folder" || fail "the alert did not name the link and where it leads"
xdotool search --onlyvisible --name '^Replace' >/dev/null 2>&1 && fail "a question about replacing was asked"
front "$alert"
keys Return
gone "Alert"
d=$(window "Save As")
front "$d"
keys Escape
gone "Save As"
cmp -s "$precious" "$work/precious-before" || fail "the user's own grid was changed through the link"
[[ -L "$shared/report.tgrid" && $(readlink "$shared/report.tgrid") == "$precious" ]] ||
  fail "report.tgrid is no longer the link it was"
[[ $(stat -c %u "$shared/report.tgrid") -eq $planter ]] || fail "the link changed its owner"
window Untitled 10 >/dev/null

quit_ends
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output: $(head -c 2000 "$work/stderr")"; fi
echo "$e2e_name: passed"
