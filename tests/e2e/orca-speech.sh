#!/usr/bin/env bash
# The program as the Orca screen reader speaks it, read from what Orca said
# (orca-kit.sh runs Orca with a speech server that only logs): talk.tavrodoc opened with its
# style panel shown, a word typed at the end of its first paragraph (each
# letter echoed), Backspace (said with the letter it took), the text read
# word by word and the next paragraph by Down, without one "selected" or a
# field's number of the panel said; Insert+F says the family the text is
# drawn in (DejaVu Sans, not the Arial the document asks for) and the
# paragraph's alignment; twenty fast Backspaces are each said at once,
# none lost. Then a net: nodes made in its label field and a link made by
# the keyboard, each step said as it happens. Then a grid: a field's text,
# selected whole as Tab enters it, said to its last letter, and a chart
# said once as it opens.
#
#   tests/e2e/orca-speech.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=orca-speech
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/orca-kit.sh"
start_orca_session talk.tavrodoc

start_tavro_on talk.tavrodoc
doc=$shown
start=$(mark)
click "$doc" 300 300
chord ctrl Home
hears_within "$start" "O"
chord ctrl y                                            # Edit › Text › Style: the style panel
settle 0.5

# A word typed at the end of the first paragraph: each letter said as it
# is typed.
m=$(mark)
keys End
typeit " four"
for letter in f o u r; do hears "$m" "$letter"; done
# Backspace says what it took.
m=$(mark)
keys BackSpace
hears "$m" "backspace"
hears "$m" "r"
# Word by word from the start: each Ctrl+Right says the word it passed.
chord ctrl Home
for word in One two three; do
  m=$(mark)
  chord ctrl Right
  hears_within "$m" "$word"
done
# Down to the next paragraph, right aligned and indented: its line is read,
# and nothing of the panel's fields that follow it.
m=$(mark)
keys Down
hears_within "$m" "Far right"
# Keys after it whose word comes after whatever the panel told of Down.
keys End
m2=$(mark)
chord ctrl Left
hears_within "$m2" "right"
never_said "$m" '^ *(36|0|0\.5|1|selected) *$' "the panel's fields"
# Insert+F: the attributes drawn.
m=$(mark)
chord Insert f
hears_within "$m" "DejaVu Sans"
hears_within "$m" "right"
never_said "$m" 'Arial' "the family asked for, not the one drawn"
# Twenty fast Backspaces: each said with the letter it took, at once,
# none lost: the paragraph reads as it was before the letters were typed.
chord ctrl End
typeit " twenty letters gone"
settle 0.5
m=$(mark)
keys_now $(printf 'BackSpace %.0s' $(seq 20))
backspaces() { said "$m" | grep -c '^ *backspace *$' || true; }
for _ in $(seq 300); do
  (( $(backspaces) >= 20 )) && break
  sleep 0.1
done
(( $(backspaces) == 20 )) || fail "Orca said \"backspace\" $(backspaces) times for 20 Backspaces: $(said "$m" | tr '\n' '|')"
hears "$m" "g"
keys Up
m=$(mark)
keys Down
hears "$m" "Far right"
never_said "$start" '^ *selected *$|^ *[0-9.]+ selected *$' "a field's selection"

# A net made by the keyboard, each step said as it happens: nodes made in
# the label field (File › New › Net), a link chosen from the canvas.
net_notices() {
  local manager net m
  manager=$(window "Tavrola Manager")
  front "$manager"
  chord alt f
  keys n
  keys n
  net=$(window "Untitled")
  front "$net"
  click "$net" 100 45                                 # the label field
  m=$(mark)
  typeit "Hills"
  keys Return
  hears_within "$m" "Node Hills made"
  m=$(mark)
  typeit "Town"
  keys Return
  hears_within "$m" "Node Town made"
  # Escape leaves the field for the canvas, Town selected; Ctrl+L starts a
  # link from it, Left chooses Hills and Return makes the link.
  keys Escape
  m=$(mark)
  chord ctrl l
  hears_within "$m" "Link from Town: choose its end"
  keys Left
  m=$(mark)
  keys Return
  hears_within "$m" "Link made from Town to Hills, Arrow"
  click "$net" 100 45
  m=$(mark)
  typeit "Sea"
  keys Return
  hears_within "$m" "Node Sea made"
}
net_notices

# A grid: a field's text selected whole as Tab enters it is said to its
# last letter; a chart is said once as it opens.
grid_by_ear() {
  local grid m
  cp "$data/ratings.tgrid" "$files/"
  second_start "$files/ratings.tgrid"
  [[ $started -eq 0 ]] || fail "handing ratings.tgrid over ended with status $started"
  grid=$(window "ratings")
  front "$grid"
  click "$grid" 300 130                               # Purpose, on the Options page
  m=$(mark)
  keys Tab                                            # to Element, holding "element"
  hears "$m" "element selected."
  never_said "$m" '^ *elemen selected' "the field's text a letter short"
  m=$(mark)
  click "$grid" 405 441                               # Display
  window "Display Study" 30 >/dev/null
  hears_within "$m" "A chart drawn as a net"
  hears_within "$m" "nodes,"
  settle 1
  local told
  told=$(said "$m" | grep -c "A chart drawn as a net" || true)
  (( told == 1 )) || fail "Orca said the chart $told times as it opened: $(said "$m" | tr '\n' '|')"
}
grid_by_ear

kill "$tavro_pid" 2>/dev/null || true
echo "orca-speech: passed"
