#!/usr/bin/env bash
# Long work in a script window stopped or cut short by a signal, on a
# private X display, the program watching its main thread (the kit's hold
# watch fails the run on any hold it did not expect): a script of 400,000
# lines opened and File › Print chosen by its shortcut, the proposed PDF
# confirmed; once the print's box shows, Escape stops it, the window takes
# typing at once, and a SIGTERM then ends the program within 2.5 s with
# status 0, the typing kept in "Unsaved Work". The same print once more,
# the SIGTERM sent while its box shows, ends the program so, and no PDF is
# left, whole or in part. A long paste into a script window stopped by
# Escape in its box leaves the window taking typing at once, and the same
# paste of 300,000 lines cut short by a SIGTERM while its box shows ends the
# program so too, the typing from before it kept without the paste and
# offered at the next start.
#
#   tests/e2e/script-signal.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=script-signal
source "$(dirname "$0")/e2e-kit.sh"
start_session python3 xclip

python3 - "$files/Long.tavroscript" 400000 <<'PY'
import sys
with open(sys.argv[1], "w", encoding="utf-8") as f:
    for i in range(int(sys.argv[2])):
        f.write('If n%d > 0 Then Print "line %d of the long script"\n' % (i, i))
PY

# The print of the long script once its box shows: the window Long is
# $long, the box $box.
print_long() {
  start_tavro "$@" Long.tavroscript
  long=$(window "Long" 300)
  front "$long"
  print_dialog_up
  keys_now Return
  box=$(window "Tavro" 120)
  [[ -n $(find "$files" -maxdepth 1 -name '.tavro-new-*') ]] || fail "the print writes no file beside Long.pdf"
}
no_pdf_left() {
  [[ ! -e "$files/Long.pdf" ]] || fail "the stopped print left Long.pdf"
  local leftover
  leftover=$(find "$files" -maxdepth 1 -name '.tavro-new-*' | head -n1)
  [[ -z "$leftover" ]] || fail "the stopped print left $leftover"
}

# --- Escape in the print's box, then typing and a SIGTERM.
print_long
# Not settled: the program works on until the print ends.
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || xdotool windowfocus --sync "$box"
keys_now Escape
gone "Tavro"
front "$long"
keys_now ctrl+Home
xdotool type --delay 2 "' typed after the stop "
marked_within Long 5 || fail "the typing after the stopped print did not reach the script"
term_ends_promptly "the typing after a stopped print"
echo "script-signal: the end after the stopped print took $took ms"
no_pdf_left
kept=$(find "$kept_folder" -name "Long *" 2>/dev/null | head -n1)
[[ -n "$kept" ]] || fail "the typing after the stopped print was not kept"
contains "$kept" "' typed after the stop"
rm -rf "$kept_folder"

# --- A SIGTERM while the print's box shows.
print_long
term_ends_promptly "the print of 400,000 lines"
echo "script-signal: the end during the print took $took ms"
no_pdf_left

# --- A long paste stopped by Escape in its box, typing after it, then
# the same paste cut short by a SIGTERM while its box shows.
printf 'Print "short"\n' >"$files/Short.tavroscript"
start_tavro Short.tavroscript
short=$(window "Short" 60)
front "$short"
click "$short" 100 100
keys ctrl+End
# A sanitizer's build pastes as many times fewer lines as it runs slower
# (E2E_HOLD_MS over its 500 ms, four times at most, so that the paste still
# lasts past its box's delay). A stop cuts the paste short and takes back
# what it had put in at once: the end waits for no more than that.
paste_fewer=$(((${E2E_HOLD_MS:-500} + 499) / 500))
((paste_fewer <= 4)) || paste_fewer=4
paste_lines=$((300000 / paste_fewer))
python3 -c 'import sys; print("\n".join("x%d = %d + 1" % (i, i) for i in range(int(sys.argv[1]))))' "$paste_lines" | xclip -selection clipboard -i
settle 0.3
keys_now Return ctrl+v
box=$(window "Tavro" 120)
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || xdotool windowfocus --sync "$box"
keys_now Escape
gone "Tavro"
front "$short"
keys ctrl+End
xdotool type --delay 2 "' typed after the stopped paste"
marked_within Short 5 || fail "the typing after the stopped paste did not reach the script"
keys_now Return ctrl+v
window "Tavro" 120 >/dev/null
term_ends_promptly "a long paste"
echo "script-signal: the end during the paste took $took ms"
kept=$(find "$kept_folder" -name "Short *" 2>/dev/null | head -n1)
[[ -n "$kept" ]] || fail "the typing after the stopped paste was not kept"
contains "$kept" "' typed after the stopped paste"
lacks "$kept" "x1999 = 1999 + 1"
# The next start offers what was kept.
start_tavro
window "Unsaved Work Kept" 30 >/dev/null
kill -TERM "$tavro_pid"
ends_within 20 "the SIGTERM of the next start"
echo "script-signal: passed"
