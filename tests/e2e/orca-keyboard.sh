#!/usr/bin/env bash
# The program worked from the keyboard alone, as the Orca screen reader
# speaks it (orca-kit.sh: Orca with a speech server that only logs). In a
# grid window: the Constructs menu the ratings go by says its value as the
# focus comes to it and at each change by Up and Down (the value alone, not
# the list of its rows); in the elements list
# Shift+Down adds a row to the selection, said with "selected" (a notice:
# Qt's bridge passes no change of a cell's selection on), and Ctrl+Space
# takes it out again ("not selected"); Alt+Return on a construct
# opens the Construct dialog, said by its title and heading. On the start
# window's server page, ticking Active says the address the server listens
# on (loopback), and the log read from the keyboard reads that line, not
# "blank". Then a script that runs
# without end: its box is said as a dialog with its text and its Stop, which
# takes the focus, and Stop pressed by ear ends the run, told as stopped.
#
#   tests/e2e/orca-keyboard.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=orca-keyboard
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/orca-kit.sh"
start_orca_session ratings.tgrid
printf 'Dim n As Integer\nWhile n >= 0\nn = n + 1\nWend\n' >"$files/endless.tavroscript"
# The web server on a free port of loopback, its log shown in its window,
# not yet active; the sample server script in place.
free_port
mkdir -p "$home/.config/Tavrola" "$home/Documents/Tavrola/ServerScripts"
printf '1\t1\t%s\t\n' "$port" >"$home/.config/Tavrola/server"
cp "$(dirname "$0")/../../docs/server/Server.tavroscript" "$home/Documents/Tavrola/ServerScripts/"

start_tavro_on ratings.tgrid
grid=$shown
settle 1

# The elements page with its values shown: the Constructs menu appears
# beside the list. A click opens its rows, Escape closes them: the focus
# stays on the menu, which says the construct it shows.
click "$grid" 110 32                                   # the Elements tab
click "$grid" 200 361                                  # Show values
window "ratings" 20 >/dev/null
m=$(mark)
click "$grid" 450 55                                   # the Constructs menu
hears "$m" "Constructs combo box expanded"
m=$(mark)
keys Escape
hears "$m" "Constructs combo box."
hears "$m" "kind—cruel."
# Up and Down say the value alone, as a GTK combo box's change is said:
# not the list of its rows nor the value twice. What Up made Orca say is
# all said once it has said what Down made it say.
values_alone() {
  local up down
  up=$(mark)
  keys Up
  hears "$up" "warm—cold."
  down=$(mark)
  keys Down
  hears "$down" "kind—cruel."
  never_said "$up" 'List with|^ *[0-9]+ items?' "the menu's list of rows beside its value"
  (( $(tail -n +$((up + 1)) "$said_log" | head -n $((down - up)) | grep -c 'warm—cold') == 1 )) ||
    fail "Orca said the value more than once at Up: $(said "$up" | tr '\n' '|')"
}
values_alone
# Away by Tab and back by Shift+Tab: the value is said with the menu, and
# the first change after it alone too.
keys Tab
m=$(mark)
chord shift Tab
hears "$m" "Constructs combo box."
hears "$m" "kind—cruel."
values_alone

# The elements list: a click on the first element's number chooses it,
# Shift+Down adds the next; Ctrl+Space takes it out again.
m=$(mark)
click "$grid" 12 100
hears "$m" "Self."
m=$(mark)
chord shift Down
hears "$m" "Mother."
hears "$m" "notification selected."
m=$(mark)
chord ctrl space
hears "$m" "notification not selected."

# The constructs list: Alt+Return on the chosen construct opens its dialog.
click "$grid" 190 32                                   # the Constructs tab
click "$grid" 12 100                                   # the first construct's number
m=$(mark)
chord alt Return
window "Construct Note & Categories" 20 >/dev/null
hears "$m" "Construct Note & Categories dialog Note: warm—cold."
keys Escape
gone "Construct Note & Categories"

# The start window's server page: ticking Active says the address the
# server listens on as the log shows it; in the log, the caret stands on
# that last line, which is read, not on the empty one after it ("blank").
server_by_ear() {
  local manager bar m t
  manager=$(window "Tavrola Manager")
  front "$manager"
  bar=$(($(height_of "$manager") - 260))
  click "$manager" 122 $((bar + 12))                  # the TavroServe tab
  m=$(mark)
  click "$manager" 250 $((bar + 44))                  # Active
  hears_within "$m" "Listening on 127.0.0.1:$port"
  # Tab to the log, as a user who reads it from the keyboard goes.
  m=$(mark)
  for _ in $(seq 30); do
    t=$(mark)
    keys Tab
    # What the focus said, once it said anything beside the key's name.
    for _ in $(seq 100); do
      said "$t" | grep -qvx 'tab' && break
      sleep 0.1
    done
    said "$t" | grep -q "Server log" && break
  done
  hears_within "$m" "Server log"
  hears_within "$m" "Listening on 127.0.0.1:$port"
  never_said "$m" '^ *blank *$' "the empty line after the log's last line"
}
server_by_ear

# A script that runs without end: its box says itself, Stop has the focus,
# and Return on it stops the run, which is told.
second_start "$files/endless.tavroscript"
[[ $started -eq 0 ]] || fail "handing endless.tavroscript over ended with status $started"
script=$(window "endless" 30)
front "$script"
m=$(mark)
keys_now ctrl+e
window "Tavro" 20 >/dev/null
hears_within "$m" "Tavro dialog"
hears_within "$m" "Running “endless”…"
hears_within "$m" "Stop push button"
m=$(mark)
keys_now Return
gone "Tavro"
hears_within "$m" "Script “endless” was stopped"

kill "$tavro_pid" 2>/dev/null || true
echo "orca-keyboard: passed"
