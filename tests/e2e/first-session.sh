#!/usr/bin/env bash
# A newcomer's first session with the built program, run as a process on a
# private X display (Xvfb) with a window manager (openbox) and a private home,
# driven by xdotool: files of every kind the program reads are opened from the
# command line, through File › Open and from the start window's launch pad,
# each window is clicked and typed in,
# a shortcut is used after a menu was opened, files are saved, a save question
# is answered, Quit is cancelled once and then answered, the About box and the
# start window's server tab are visited, a second start hands its file to
# the running program, each analysis options dialog is
# opened from its button and answered, a formatted document is written,
# saved, reopened, copied from and printed, an RTF file and a FOCUS report
# are saved as documents, a collection only looked at closes without a
# question, windows reopen where they were left, an RTF file cut short says
# so, a broken script marks its error line and brings the Log to the front,
# the Scripts button of a grid and of a collection window runs its script at
# the first press after its menu was used, and the program must
# end with status 0 within a few seconds of the last answer, with nothing on
# its error output (no Qt warning).
#
#   tests/e2e/first-session.sh build/tavro tests/e2e/data build/tests/e2e/e2e_window_pixels
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")
pixels=$(readlink -f "$3")

e2e_name=first-session
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool curl

# --help and --version answer without any display.
version=$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$tavro" --version) || { echo "first-session: --version failed"; exit 1; }
[[ "$version" == Tavrola\ * ]] || { echo "first-session: --version printed \"$version\""; exit 1; }
env -u DISPLAY QT_QPA_PLATFORM=xcb "$tavro" --help | grep -q '^Usage: tavro' || { echo "first-session: --help"; exit 1; }

start_display

# --- a private home and the files of the session ----------------------------------------
make_home
# Letter paper stored as the page setup: the ruler's places below are read
# off a letter page, which the view centres, whatever paper the printer
# setup of this machine starts with.
mkdir -p "$home/.config/Tavrola"
cat >"$home/.config/Tavrola/cpagesetup" <<'SETUP'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist>
<plist version="1.0"><dict>
<key>PaperName</key><string>Letter</string>
<key>PaperWidth</key><real>612</real>
<key>PaperHeight</key><real>792</real>
<key>Orientation</key><string>Portrait</string>
<key>MarginLeft</key><real>0</real>
<key>MarginTop</key><real>0</real>
<key>MarginRight</key><real>0</real>
<key>MarginBottom</key><real>0</real>
<key>Resolution</key><integer>1200</integer>
<key>PrinterName</key><string></string>
</dict></plist>
SETUP
cp -r "$data"/. "$files"/
mkdir -p "$files/study/later"
cp "$files/family.tgrid" "$files/study/family.tgrid"
cp "$files/family.tgrid" "$files/study/later/again.tgrid"
# Another net whose styles are copied: the net's own with one type renamed.
sed 's/\tNote$/\tBorrowed/' "$files/net.tnet" >"$files/other.tnet"

# --- helpers --------------------------------------------------------------------------------
# Waits until the window $1 (an id) is no longer on the display.
closed() {
  for _ in $(seq 400); do
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.05
  done
  fail "a window stayed open"
}
# Answers the message dialog titled $1 with the button at x, y of its content.
answer() { local d; d=$(window "$1"); front "$d"; click "$d" "$2" "$3"; gone "$1"; }
# Opens a file of the test's folder through File › Open from the front
# window (the dialog starts in the front document's folder or the last one
# chosen, so the path is typed whole).
open_file() {
  keys ctrl+o
  choose_file "$1"
}
# Answers the Open dialog with the file $1 of the test's folder.
choose_file() {
  local d
  d=$(window "Open")
  front "$d"
  keys ctrl+a
  typeit "$files/$1"
  keys Return
  gone "Open"
}
# A click at x, y in the window titled $1, then typing $4 there.
poke() {
  local w
  w=$(window "$1")
  front "$w"
  click "$w" "$2" "$3"
  [[ -z "$4" ]] || typeit "$4"
}

# --- the session ------------------------------------------------------------------------------
start=$(date +%s%N)
cd "$files"
start_tavro notes.txt family.tgrid missing.tgrid photo.png broken.tgrid

# Files that cannot open say so, one alert each; OK is the default button.
for _ in 1 2 3; do
  a=$(window "Alert" 10)
  front "$a"
  keys Return
  settle 0.1
done
gone "Alert"
window "Tavrola Manager" >/dev/null
window "family" >/dev/null
window "broken" >/dev/null

# A plain text window opens at its top: a click in it and typing go there.
notes=$(window "notes")
front "$notes"
click "$notes" 60 40
keys Home
typeit "Edited. "
# A menu opened and closed first, by its Alt letter and by F10, then the shortcut.
keys alt+f Escape
keys F10 Escape Escape
keys ctrl+s
contains "$files/notes.txt" "Edited. "

# The grid window takes clicks and keys without harm.
family=$(window "family")
front "$family"
click "$family" 100 100
click "$family" 120 120 3
keys a b Escape
# Its element list: the Elements tab; a click on the first element's name
# opens it for typing; with the values shown, a digit typed on the selected
# row rates it (4 on the scale from 1, stored as 3). Saved.
read -r _ gheight < <(xdotool getwindowgeometry "$family" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
gbar=$((gheight - 438))
click "$family" 110 $((gbar + 12))                     # the Elements tab
click "$family" 200 $((gbar + 74))                     # Self's name
settle 0.3                                              # the editor opens after the click
typeit "Me"
keys Return
click "$family" 200 $((gbar + 341))                    # Show: Value
click "$family" 14 $((gbar + 74))                      # Self's number: the row
typeit "4"
keys ctrl+s
contains "$files/family.tgrid" "$(printf '\t3\tMe\t')"
# Add: a new element at the end of the list, its name cell open for typing. Saved.
click "$family" 537 $((gbar + 341))                    # Add
settle 0.5                                              # the button's press, then the editor
typeit "Kid"
keys Return
keys ctrl+s
contains "$files/family.tgrid" "$(printf '\tKid\t')"
# The element editor: a double click on the first element's number opens it;
# the note typed there is kept by its OK and saved with the grid.
click "$family" 14 $((gbar + 74))
xdotool click --repeat 2 --delay 60 1
editor=$(window "Element Annotation")
front "$editor"
typeit "Grandparent"
read -r _ eheight < <(xdotool getwindowgeometry "$editor" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
click "$editor" 346 $((eheight - 200 + 184))           # OK
gone "Element Annotation"
front "$family"
keys ctrl+s
contains "$files/family.tgrid" "Grandparent"

# File › Open: a document, a script, an RTF file, a spreadsheet table of grids,
# an Idiogrid file, a net, a collection file and a folder.
front "$notes"
open_file letter.tavrodoc
letter=$(window "letter")
front "$letter"
click "$letter" 100 60
keys ctrl+Home
typeit "Hello. "
# Shift-arrows select what was typed; Bold makes it bold, the Edit menu's
# Undo takes the bold back and Redo puts it again; the saved file holds the
# bold run before the rest of the line.
keys shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left
keys ctrl+b
keys ctrl+z
keys ctrl+s
contains "$files/letter.tavrodoc" 't="Hello. Dear friend,"'
keys ctrl+shift+z
keys ctrl+s
contains "$files/letter.tavrodoc" 't="Hello. "'
contains "$files/letter.tavrodoc" 'b="true"'
contains "$files/letter.tavrodoc" 't="Dear friend,"'

open_file count.tavroscript
count=$(window "count")
front "$count"
click "$count" 100 60
keys ctrl+End Return
typeit "Print 3"

# The script window: File › New › Script; the loop typed in stands indented
# by margin only (Print takes text, so the counter goes through Str), Ctrl+E
# runs it into the Log window, which then holds 1 and 2 on lines of their
# own, and Ctrl+S under a name
# writes its three lines with LF. Reopened through File › Open, a line with a
# compile error runs to the error's report at its line in the Log; closed
# without saving.
need_tools xclip
# Copies the Log window's text by its Select All and Copy (on the clipboard,
# its line ends made LF and one more put before and after) until it matches
# the glob pattern $1: ten tries at the most, each clipboard read once the
# program has done the copy (settle: 0.4 seconds at least, then until it is
# idle), so a loaded machine is waited for; $2 says what was looked for.
log_holds() {
  local l text=""
  l=$(window "Log")
  for _ in $(seq 10); do
    front "$l"
    click "$l" 100 100
    keys ctrl+a ctrl+c
    settle 0.4
    text=$'\n'"$(xclip -selection clipboard -o 2>/dev/null | tr '\r' '\n' || true)"$'\n'
    # shellcheck disable=SC2053
    [[ $text == $1 ]] && return 0
  done
  fail "the Log does not show $2: \"$text\""
}
keys alt+f n s
script=$(window "Untitled")
front "$script"
click "$script" 300 80
typeit "For i = 1 To 2"
keys Return
typeit "Print Str(i)"
keys Return
typeit "Next"
keys ctrl+e
log_holds "*"$'\n1\n2\n'"*" "1 and 2 on lines of their own after the loop ran"
front "$script"
keys ctrl+s
d=$(window "Save As")
front "$d"
keys ctrl+a
typeit "$files/loop.tavroscript"
keys Return
gone "Save As"
contains "$files/loop.tavroscript" "Next"
cmp -s "$files/loop.tavroscript" <(printf 'For i = 1 To 2\nPrint Str(i)\nNext') \
  || fail "the saved script is not its three lines with LF: $(od -c "$files/loop.tavroscript" | head -3)"
loop=$(window "loop")
keys ctrl+w
closed "$loop"
front "$count"
open_file loop.tavroscript
loop=$(window "loop")
front "$loop"
click "$loop" 300 80
keys ctrl+End Return
typeit "If"
keys ctrl+e
log_holds "* in loop at line 4: If"$'\n'"*" "the compile error at line 4"
front "$loop"
keys ctrl+w
d=$(window "Save"); front "$d"; keys alt+d; gone "Save"  # Don't Save, by its mnemonic
gone "loop"
front "$count"
keys ctrl+e

open_file report.rtf
poke "report" 100 80 "More: "
open_file table.txt
poke "Before" 100 100 "x"
open_file padded.txt
poke "padded" 100 100 "x"
open_file net.tnet
poke "net" 100 80 "x"
# The net's context menu on empty canvas: Export image › SVG writes the net
# as an SVG picture that holds its nodes' texts.
net=$(window "net")
front "$net"
click "$net" 20 120 3
settle 0.3
keys Down Down Right Return
d=$(window "Save As")
front "$d"
keys ctrl+a
typeit "$files/net.svg"
keys Return
contains "$files/net.svg" ">Example<"
# Edit Style opens the net's styles dialog. A node type made on its Node
# page is saved with the net and taken out again by Undo; Copy takes the
# styles of another net; Edit Style a second time closes the dialog.
front "$net"
keys ctrl+shift+y
styles=$(window "Styles net")
front "$styles"
click "$styles" 112 14                                  # the Node segment
click "$styles" 100 66                                  # the type's name
keys ctrl+a
typeit "Idea2"
click "$styles" 187 362                                 # New
front "$net"
keys ctrl+s
contains "$files/net.tnet" "Idea2"
keys ctrl+z ctrl+s
lacks "$files/net.tnet" "Idea2"
front "$styles"
click "$styles" 40 14                                   # the Net segment
click "$styles" 262 61                                  # Copy
d=$(window "Copy the Styles of a Net")
front "$d"
keys ctrl+a
typeit "$files/other.tnet"
keys Return
gone "Copy the Styles of a Net"
front "$net"
keys ctrl+s
contains "$files/net.tnet" "Borrowed"
keys ctrl+shift+y
gone "Styles net"
# File › New › Net: a new net window; a label typed into its label editor and
# Return add a node there, and the net is saved under a name of its own.
keys alt+f n n
newnet=$(window "Untitled")
front "$newnet"
click "$newnet" 100 45                                 # the label editor
typeit "Idea"
keys Return
keys ctrl+s
d=$(window "Save As")
front "$d"
keys ctrl+a
typeit "$files/idea.tnet"
keys Return
contains "$files/idea.tnet" "Idea"
window "idea" >/dev/null
open_file study.tgrids
# The collection window: its tabs lie below the menu bar, what the window is
# taller than its 500 points. A click in the list, Select All and Copy there,
# each of the six tabs, back to the list, a title typed, then a larger window.
study=$(window "study")
front "$study"
read -r _ sheight < <(xdotool getwindowgeometry "$study" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
sbar=$((sheight - 500))
click "$study" 100 $((sbar + 60))                      # the list's first grid
keys ctrl+a ctrl+c
for x in 114 190 266 342 418 38; do                    # Socio, Histo, Compare, Content, Scripts, Grids
  click "$study" "$x" $((sbar + 12))
done
click "$study" 540 $((sbar + 10))                      # the title field
typeit " 2024"
xdotool windowsize "$study" 711 $((sheight + 111))
settle 0.5
front "$study"
click "$study" 342 $((sbar + 12))                      # Content, in the larger window
click "$study" 38 $((sbar + 12))                       # Grids
# A folder typed in File › Open and Return goes into the folder: the dialog
# stays, and Escape closes it without opening anything.
keys ctrl+o
d=$(window "Open")
front "$d"
keys ctrl+a
typeit "$files/study"
keys Return
settle 0.3
window "Open" >/dev/null
# Escape closes a completion list first, then the dialog.
for _ in 1 2 3; do
  xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1 || break
  front "$d"
  keys Escape
  settle 0.2
done
gone "Open"
poke "Tavrola Manager" 100 60 ""

# File › New › Text by the menus' letters; closing it answers its save question.
keys alt+f n t
settle 0.3
typeit "A new text."
keys ctrl+w
answer "Save" 335 110                                  # Save
d=$(window "Save As")
front "$d"
keys ctrl+a
typeit "$files/draft.txt"
keys Return
contains "$files/draft.txt" "A new text."

# Every window stands inside the screen.
for w in $(xdotool search --onlyvisible --name '.'); do
  read -r x y < <(xdotool getwindowgeometry "$w" | sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p')
  read -r width height < <(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  if (( x < 0 || y < 0 || x + width > 1400 || y + height > 900 )); then
    fail "the window \"$(xdotool getwindowname "$w")\" runs off the screen: $x,$y ${width}x$height"
  fi
done

# Quit: Cancel at the first question keeps every window.
front "$count"
keys ctrl+q
answer "Save" 249 110                                  # Cancel
window "count" >/dev/null
window "letter" >/dev/null
kill -0 "$tavro_pid" 2>/dev/null || fail "the program ended after Cancel"

# Quit again and Don't Save every changed window: one question each (the
# script, the RTF document, the two grids of the table, the grid whose
# Options fields were typed in, the collection, and the net opened into its
# window, whose label editor holds the "x" typed there; the family grid was
# saved after its element list was edited, and the new net was saved), then
# the program ends.
front "$count"
keys ctrl+q
asked=0
while [[ $asked -lt 7 ]]; do
  s=$(window "Save")
  front "$s"
  last_answer=$(date +%s%N)                            # before the click, which waits for its answer
  click "$s" 120 110                                   # Don't Save
  asked=$((asked + 1))
  closed "$s"
done
ends_within 20 "the last answer to Quit"
quit_ended=$(date +%s%N)
ended_with_0
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi

# --- closing windows with the window manager's close (Alt+F4) ---------------------------------
# The start window closed while another window is open hides; closing that
# window brings it back where it was; closing the start window then ends the
# program.
# The program ends within 20 seconds of $1, with status 0.
ended() {
  ends_within 20 "$1"
  ended_with_0 "$1"
}
# Quit from the front window, answering every save question with Don't
# Save, then the program must end ($1 names the step).
quit_without_saving() {
  keys ctrl+q
  for _ in $(seq 400); do
    kill -0 "$tavro_pid" 2>/dev/null || break
    s=$(xdotool search --onlyvisible --name '^Save$' 2>/dev/null | head -n1 || true)
    if [[ -n "$s" ]]; then
      front "$s"
      click "$s" 120 110                               # Don't Save
      closed "$s"
    fi
    sleep 0.05
  done
  ended "$1"
}
start_tavro --append notes.txt
manager=$(window "Tavrola Manager")
notes=$(window "notes")
place=$(xdotool getwindowgeometry "$manager" | grep Position)
front "$manager"
keys alt+F4
gone "Tavrola Manager"
front "$notes"
keys alt+F4
manager=$(window "Tavrola Manager")
[[ "$(xdotool getwindowgeometry "$manager" | grep Position)" == "$place" ]] || fail "the start window came back elsewhere"
front "$manager"
keys alt+F4
ended "closing the last window"
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi

# --- the start window alone: a grid opened from its launch pad, then Quit -----------------------
start_tavro --append
manager=$(window "Tavrola Manager")
front "$manager"
# The launch pad lies below the menu bar: what the window is taller than its 260 points.
read -r _ height < <(xdotool getwindowgeometry "$manager" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
bar=$((height - 260))
# Help › About shows the About box; a key closes it.
keys alt+h a
about=$(window "About Tavrola")
front "$about"
keys Escape
gone "About Tavrola"
# The server tab: a port typed there and taken with Return is saved in the
# server settings; then back to the launch pad, which the grid below is
# opened from.
front "$manager"
click "$manager" 122 $((bar + 12))                     # the TavroServe tab
click "$manager" 64 $((bar + 44))                      # the port field
free_port
keys ctrl+a
typeit "$port"
keys Return
record=""
for _ in $(seq 400); do
  record=$(find "$home" -type f -name server -print -quit)
  [[ -n "$record" ]] && break
  sleep 0.05
done
[[ -n "$record" ]] || fail "the server settings were not saved"
contains "$record" "$(printf '\t%s\t' "$port")"
click "$manager" 41 $((bar + 12))                      # the Manager tab
click "$manager" 132 $((bar + 135))                    # TavroGrid › Open
d=$(window "Open")
front "$d"
keys ctrl+a
typeit "$files/family.tgrid"
keys Return
gone "Open"
family=$(window "family")
front "$family"
keys ctrl+q
ended "quitting after a grid opened from the start window"
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi

# --- the web button where no browser can be opened ------------------------------------------------
# The server switched on, with the sample server script installed as the
# README says, on a desktop whose opener finds no browser (xdg-open fails as
# it does with none installed; this one notes the address it was given): a
# grid's web button writes its page and an alert says that no browser could
# be opened, giving the page's address, which serves the page to the
# browser it is opened in (its ticket hands over the key) and to no other
# program; then Quit.
mkdir -p "$work/nobrowser" "$home/Documents/Tavrola/ServerScripts"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/nobrowser/opened"\necho "xdg-open: no method available" >&2\nexit 3\n' \
  "$work" >"$work/nobrowser/xdg-open"
chmod +x "$work/nobrowser/xdg-open"
cp "$(dirname "$0")/../../docs/server/Server.tavroscript" "$home/Documents/Tavrola/ServerScripts/"
PATH="$work/nobrowser:$PATH" start_tavro --append family.tgrid
family=$(window "family")
manager=$(window "Tavrola Manager")
front "$manager"
click "$manager" 122 $((bar + 12))                     # the TavroServe tab
click "$manager" 246 $((bar + 44))                     # Active
for _ in $(seq 400); do curl -s -o /dev/null "http://127.0.0.1:$port/NB/Nimbrel.css" && break; sleep 0.05; done
curl -s -o /dev/null "http://127.0.0.1:$port/NB/Nimbrel.css" || fail "the server did not listen on port $port"
front "$family"
read -r gwidth gheight < <(xdotool getwindowgeometry "$family" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
click "$family" $((gwidth - 600 + 110)) $((gheight - 438 + 410))   # the web button, anchored to the corner
a=$(window "Alert" 10)
page=""
for _ in $(seq 400); do
  page=$(find "$home" -path '*/ServerDocs/Tavro*.html' -print -quit)
  [[ -n "$page" ]] && break
  sleep 0.05
done
[[ -n "$page" ]] || fail "the web button wrote no page"
# The alert's address is the server's with the page's name and a ticket:
# another program without the key is refused the page; the address hands
# the key over once, and with it the page is served.
given=$(tail -n1 "$work/nobrowser/opened" 2>/dev/null || true)
[[ $given == "http://127.0.0.1:$port/$(basename "$page")?TavroTicket="* ]] ||
  fail "the address given is not the page's with a ticket: $given"
plain="http://127.0.0.1:$port/$(basename "$page")"
[[ $(curl -s -o /dev/null -w '%{http_code}' "$plain") == 403 ]] || fail "the page $plain was served without the key"
curl -s -c "$work/cookies" -o /dev/null "$given" || fail "the address $given was not answered"
curl -s -b "$work/cookies" "$plain" | grep -q "<title>Nimbrel Family</title>" ||
  fail "the page's address $plain does not serve the page to the browser that took its ticket"
front "$a"
keys Return
gone "Alert"
front "$manager"
click "$manager" 246 $((bar + 44))                     # Active off
front "$family"
keys ctrl+q
ended "quitting after the web button found no browser"
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi

# --- a second start hands its file to the running program --------------------------------------
# One program per user: a second start, from another folder and with a
# relative path, hands its file over and ends at once with status 0; the one
# process then holds both windows. Quit asks nothing: neither was changed.
start_tavro --append family.tgrid
family=$(window "family")
set +e
(cd "$files/study" && env "${keep_modules_env[@]}" "${home_env[@]}" QT_QPA_PLATFORM=xcb timeout 10 "$tavro" ../net.tnet >>"$work/stdout" 2>>"$work/stderr")
second=$?
set -e
[[ $second -eq 0 ]] || fail "the second start ended with status $second"
window "net" >/dev/null
for name in family net; do
  xdotool search --onlyvisible --pid "$tavro_pid" --name "^$name\*?\$" >/dev/null 2>&1 \
    || fail "the window \"$name\" is not the first program's"
done
front "$family"
keys ctrl+q
ended "quitting after a second start handed its file over"
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi

# --- the analysis options: each dialog asked for at the right end of its button --------------
# A grid of two constructs, as FOCUS and principal components need. Each
# dialog gets one change: OK stores its string in the grid, Cancel stores
# nothing. The grid is saved and its file holds what each OK stored.
start_tavro --append ratings.tgrid
grid=$(window "ratings")
read -r _ gheight < <(xdotool getwindowgeometry "$grid" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
gbar=$((gheight - 438))
# Opens the options of the analysis button whose right end is at x, y (the
# analysis bar: Match and RidiRere Map above, Synopsis, Display and Focus
# Cluster below) and answers the window of the dialog titled $3.
options() {
  front "$grid"
  click "$grid" "$1" $((gbar + $2))
  # A sanitizer build on a loaded machine can take seconds to show it.
  dialog=$(window "$3" 20)
  front "$dialog"
}
options 466 423 "Display"
click "$dialog" 25 50                                  # Title: off
keys Return                                            # OK
gone "Display"
options 362 423 "Synopsis"
click "$dialog" 368 97                                 # the histograms' scales
keys ctrl+a
typeit "9"
click "$dialog" 410 200                                # Cancel
gone "Synopsis"
options 578 423 "Focus"
click "$dialog" 520 140                                # the trees' scale
keys ctrl+a
typeit "70; 150"                                       # two scales, in any locale's numbers
keys Return
gone "Focus"
options 578 398 "RidiRere"
click "$dialog" 118 141                                # the map's scale
keys ctrl+a
typeit "80"
keys Return
gone "RidiRere"
options 362 398 "Matches"
click "$dialog" 151 80                                 # the cut off
keys ctrl+a
typeit "75"
keys Return
gone "Matches"
options 466 398 "Crossplot"
click "$dialog" 509 51                                 # the plot's scale
keys ctrl+a
typeit "90"
keys Return
gone "Crossplot"
options 258 398 "Compare"                              # no second grid yet
click "$dialog" 410 162                                # Cancel
gone "Compare"
options 258 423 "Set Grid Style"
click "$dialog" 295 379                                # Cancel
gone "Set Grid Style"
front "$grid"
keys ctrl+s
contains "$files/ratings.tgrid" "$(printf '^_Display\t5$')"
contains "$files/ratings.tgrid" "$(printf '^_Focus\t[0-9]*,25,25,70 150,')"
contains "$files/ratings.tgrid" "$(printf '^_RidiRere\t[0-9]*,[0-9]*,80,')"
contains "$files/ratings.tgrid" "$(printf '^_Match\t[0-9]*,[0-9]*,75,')"
contains "$files/ratings.tgrid" "$(printf '^_Crossplot\t[0-9]*,90,')"
if grep -q "$(printf '^_Histogram\t')" "$files/ratings.tgrid"; then fail "the cancelled Synopsis options were stored"; fi
# Quit: the grid is saved; the log, where the analyses wrote, may ask to be
# saved: Don't Save.
front "$grid"
quit_without_saving "quitting after the analysis options"
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi

# --- a document session: typed, styled, pasted, saved, reopened, copied, printed ---------------
# File › New › Document: a bold line, a heading, "a" Tab "b", a picture from
# the clipboard; saved as UTF-8 XML with a byte-order mark; closed, opened
# again through File › Open and saved under a second name, which holds the
# same paragraphs, style tables and window state; Select All and Copy give
# the typed text to the clipboard. Then an RTF file keeps its text and bold,
# and FOCUS writes a report window that takes typing and is saved.
need_tools xclip xmllint pdftotext pdfinfo
# The window's "dt" state: the field $2 of the file $1.
dt_field() { xmllint --xpath 'string(//version/@dt)' "$1" | cut -d';' -f"$2"; }
# Waits up to 20 seconds for the file $1 to exist and be complete XML.
saved_xml() {
  for _ in $(seq 400); do
    [[ -s "$1" ]] && xmllint --noout "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "$1 was not saved as well-formed XML"
}
# Saves the front window under the name $1 through File › Save As.
save_as() {
  keys alt+f a
  local d
  d=$(window "Save As")
  front "$d"
  keys ctrl+a
  typeit "$files/$1"
  keys Return
  gone "Save As"
}
start_tavro --append
manager=$(window "Tavrola Manager")
front "$manager"
keys alt+f n d
doc=$(window "Untitled")
front "$doc"
# The menu bar: what the new window is taller than its 804 points.
dbar=$(( $(height_of "$doc") - 804 ))
(( dbar >= 0 && dbar < 80 )) || fail "the new document window is not 804 high below its menu bar"
keys ctrl+y ctrl+r                                     # Edit › Text › Style and Ruler: the panel and the ruler
# A window 1000 wide shows the whole style panel, centred over the page
# (its left edge 77 to 85 to the right). Places in it, below the menu bar:
# the size box, the paragraph style menu, the paragraph style switch, the
# alignment's "C", the style editor's name field and New, the ruler's
# 2-inch mark, the pane.
xdotool windowsize "$doc" 1000 "$(height_of "$doc")"
settle 0.5
front "$doc"
pane_y=$(( $(height_of "$doc") - 200 ))
into_pane() { click "$doc" 480 "$pane_y"; keys ctrl+End; }
# The menu lists the styles by name: "He" is Heading, after Hanging.
paragraph_style() { click "$doc" 548 $((dbar + 67)); settle 0.3; keys "$@" Return; settle 0.2; }
paragraph_switch() { click "$doc" 667 $((dbar + 90)); settle 0.3; }
# On the ruler (its page's left margin at x 224 of the window, 72 points an
# inch): a click at x, and a press at (x1, y1) dragged to (x2, y2) and let go.
ruler_click() { click "$doc" "$1" 128; settle 0.3; }
ruler_drag() {
  xdotool mousemove --window "$doc" "$1" "$2" sleep 0.1 mousedown 1 sleep 0.1 \
    mousemove --window "$doc" $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )) sleep 0.1 \
    mousemove --window "$doc" "$3" "$4" sleep 0.1 mouseup 1
  settle 0.3
}
into_pane
typeit "Bold words"
keys shift+Home ctrl+b
click "$doc" 440 $((dbar + 14))                        # the size box
keys ctrl+a
typeit 18
keys Return
into_pane
keys Return
typeit "Chapter heading"
paragraph_style H e                                    # Heading
# A paragraph style made in the style editor from the heading's: its
# alignment ticked ("C"), named "Centred".
paragraph_switch                                       # the editor opens on paragraph styles, Heading
click "$doc" 510 $((dbar + 15))                        # "C": the alignment, ticked in the editor
click "$doc" 773 $((dbar + 114))                       # the name field
keys ctrl+a
typeit "Centred"
click "$doc" 804 $((dbar + 138))                       # New
paragraph_switch                                       # the editor closes
into_pane
keys Return
paragraph_style N                                      # Normal
click "$doc" 368 128                                   # a left tab stop at 2 inches
settle 0.3
ruler_drag 368 128 440 128                             # that stop dragged to 3 inches
ruler_click 295                                        # a stop at 1 inch …
ruler_drag 295 128 295 170                             # … dragged off below the ruler
click "$doc" 520 128 3                                 # right-click an empty place
settle 0.4
keys Down Down Right Down Return                       # Tab Type › Center
settle 0.3
into_pane
typeit "a"
keys Tab
typeit "b"
keys Return
typeit "Centred line"
paragraph_style C                                      # Centred
into_pane
keys Return
paragraph_style N                                      # Normal
xclip -selection clipboard -t image/png -i "$files/photo.png" &
pids+=($!)
settle 0.3
keys ctrl+v
keys ctrl+s
d=$(window "Save As")
front "$d"
keys ctrl+a
typeit "$files/first.tavrodoc"
keys Return
saved_xml "$files/first.tavrodoc"
[[ "$(head -c 3 "$files/first.tavrodoc" | od -An -tx1 | tr -d ' ')" == "efbbbf" ]] \
  || fail "first.tavrodoc does not start with the byte-order mark"
grep -q '<FTStyleRun[^>]* b="true"[^>]* s="18" t="Bold words"' "$files/first.tavrodoc" \
  || fail "the first line is not bold in 18 points"
grep -q '<FTParagraph[^>]* ps="Heading"[^>]*><FTStyleRun[^>]* t="Chapter heading"' "$files/first.tavrodoc" \
  || fail "the heading has not the style Heading"
grep -q '<FTParagraph[^>]* ts="[^"]\+"[^>]*><FTStyleRun[^>]* t="a"/><FTTab' "$files/first.tavrodoc" \
  || fail "the tab stop set on the ruler is not in a Tab b's paragraph"
grep -q '<FTPicture' "$files/first.tavrodoc" || fail "the pasted picture is not in the document"
[[ "$(xmllint --xpath 'string(//ParagraphStyles/FTParagraphStyle[@n="Centred"]/@a)' "$files/first.tavrodoc")" == "2" ]] \
  || fail "the style Centred made in the style editor is not centred"
grep -q '<FTParagraph[^>]* ps="Centred"[^>]*><FTStyleRun[^>]* t="Centred line"' "$files/first.tavrodoc" \
  || fail "the line styled Centred has not the style"
[[ "$(dt_field "$files/first.tavrodoc" 1)" == "7 "* ]] \
  || fail "the window state's panel field does not start with the ticked decoration boxes"
first=$(window "first")
front "$first"
keys ctrl+w
gone "first"
front "$manager"
open_file first.tavrodoc
first=$(window "first")
front "$first"
save_as second.tavrodoc
saved_xml "$files/second.tavrodoc"
window "second" >/dev/null
for part in '//Paragraphs' '//ParagraphStyles' '//CharacterStyles'; do
  [[ "$(xmllint --xpath "$part" "$files/first.tavrodoc")" == "$(xmllint --xpath "$part" "$files/second.tavrodoc")" ]] \
    || fail "the reopened document's $part differ"
done
for field in 1 3; do
  [[ "$(dt_field "$files/first.tavrodoc" $field)" == "$(dt_field "$files/second.tavrodoc" $field)" ]] \
    || fail "the reopened document's window state field $field differs"
done
# The ruler's edits, reopened: the stop dragged to 3 inches, the one dragged
# off gone, and the Center stop of the menu; nothing else.
ruler_stops=$(xmllint --xpath 'string(//FTParagraph[FTStyleRun/@t="a"]/@ts)' "$files/second.tavrodoc")
awk -v ts="$ruler_stops" 'BEGIN {
  n = split(ts, stop, " "); left = 0; center = 0
  for (i = 1; i <= n; i++) {
    split(stop[i], f, ":")
    if (f[1] == 1 && f[2] >= 2.98 && f[2] <= 3.02) left++
    else if (f[1] == 2) center++
  }
  exit !(n == 2 && left == 1 && center == 1)
}' || fail "the paragraph's tab stops after the ruler's edits are \"$ruler_stops\""
second=$(window "second")
front "$second"
click "$second" 200 $(( $(height_of "$second") - 60 ))
keys ctrl+a ctrl+c
settle 0.3
copied=$(xclip -selection clipboard -o)
[[ "$copied" == *"Bold words"*"Chapter heading"*"a"$'\t'"b"* ]] || fail "Copy gave \"$copied\""
# File › Print: without a printer the print dialog proposes second.pdf beside
# the document, and Return writes it. Where the default paper is not the
# document's letter page, the size question comes first: OK.
front "$second"
keys ctrl+p
for _ in $(seq 400); do
  xdotool search --onlyvisible --name '^(Confirm|Print)$' >/dev/null 2>&1 && break
  sleep 0.05
done
if xdotool search --onlyvisible --name '^Confirm$' >/dev/null 2>&1; then
  c=$(window "Confirm")
  front "$c"
  click "$c" 245 110                                   # OK
fi
p=$(window "Print")
front "$p"
keys Return
gone "Print"
for _ in $(seq 400); do [[ -s "$files/second.pdf" ]] && pdfinfo "$files/second.pdf" >/dev/null 2>&1 && break; sleep 0.05; done
pdftotext "$files/second.pdf" - 2>/dev/null | grep -q "Chapter heading" || fail "the printed PDF does not hold the heading"

# An RTF file opens as a document: its text and its bold word survive a save.
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0 Quarterly report\\par Sales went {\\b up}.\\par}' >"$files/bold.rtf"
open_file bold.rtf
rtf=$(window "bold")
front "$rtf"
save_as bold-copy.tavrodoc
saved_xml "$files/bold-copy.tavrodoc"
contains "$files/bold-copy.tavrodoc" 't="Quarterly report"'
grep -q '<FTStyleRun b="true"[^>]*t="up"' "$files/bold-copy.tavrodoc" || fail "the RTF file's bold word lost its bold"

# A damaged document says so in an alert, which OK closes.
head -c 200 "$data/letter.tavrodoc" >"$files/damaged.tavrodoc"
front "$rtf"
open_file damaged.tavrodoc
a=$(window "Alert")
front "$a"
keys Return
gone "Alert"

# FOCUS from a grid window whose options ask for the data report: the report
# window takes a typed note and is saved with it.
{ grep -v "^_Focus" "$files/ratings.tgrid"; printf '_Focus\t567,25,25,100,63,1.0\n'; } >"$files/focused.tgrid"
open_file focused.tgrid
grid=$(window "focused")
front "$grid"
click "$grid" 520 $(( $(height_of "$grid") - 438 + 423 ))   # Focus Cluster, left of its options
report=$(window "Focus Data: Study" 10)
window "Focus Cluster Study" >/dev/null
front "$report"
click "$report" 100 $(( $(height_of "$report") - 40 ))
keys ctrl+End Return
typeit "My note."
keys ctrl+s
d=$(window "Save As")
front "$d"
keys ctrl+a
typeit "$files/focus-report.tavrodoc"
keys Return
saved_xml "$files/focus-report.tavrodoc"
contains "$files/focus-report.tavrodoc" 't="My note."'

# Quit: the FOCUS map window and the log may ask to be saved: Don't Save.
front "$grid"
quit_without_saving "quitting after the document session"
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi

# --- looking is no change; a file cut short says so; a script error is seen -------------------
# A collection whose grids are at hand, its power written "1.0": its Content
# tab shown and the window closed asks nothing, and the file stays as it
# was. Moved, saved and opened again, a collection window and a grid window
# come back where they were left. An RTF file cut short says so before its
# document shows. A broken script run with Ctrl+E marks its error line and
# brings the Log to the front, and the next script window leaves the Log in
# sight.
mkdir -p "$files/walk"
cp "$files/family.tgrid" "$files/walk/family.tgrid"
printf '\xEF\xBB\xBF\tS\t0\tWalk\t2\t1.0\t\nG\t1\n%s  0 0 0\n' "$(file_url "$files/walk/family.tgrid")" >"$files/walk/walk.tgrids"
# The position of the window $1 (an id) as "x,y".
place_of_window() { xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9-]*,[0-9-]*\).*/\1/p'; }
# Waits up to 2 seconds for a visible window titled $1; true when one came.
shows_up() {
  for _ in $(seq 40); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}
start_tavro --append "$files/walk/walk.tgrids"
walk=$(window "walk" 10)
# Saved once, so that the grids' identifiers are the ones the program
# writes; then the power as another program writes it.
front "$walk"
keys ctrl+s
settle 0.5
keys ctrl+w
gone "walk"
sed -i 's/\tWalk\t2\t1\t/\tWalk\t2\t1.0\t/' "$files/walk/walk.tgrids"
grep -q "	1.0	" "$files/walk/walk.tgrids" || fail "the collection was not saved as expected"
cp "$files/walk/walk.tgrids" "$files/walk/walk.before"
poke "Tavrola Manager" 100 60 ""
open_file "walk/walk.tgrids"
walk=$(window "walk" 10)
front "$walk"
wheight=$(height_of "$walk")
wbar=$((wheight - 500))
click "$walk" 342 $((wbar + 12))                       # Content
settle 0.6
[[ "$(xdotool getwindowname "$walk")" == "walk" ]] || fail "looking at the Content tab marked the collection changed"
keys ctrl+w
if shows_up "Save"; then fail "closing a collection only looked at asked to save it"; fi
gone "walk"
cmp -s "$files/walk/walk.tgrids" "$files/walk/walk.before" || fail "looking at the Content tab changed the collection file"
# Where the user leaves them, saved, closed and opened again, twice over.
for kind in walk.tgrids family.tgrid; do
  name=${kind%%.*}
  poke "Tavrola Manager" 100 60 ""
  open_file "walk/$kind"
  w=$(window "$name" 10)
  xdotool windowmove --sync "$w" 210 140
  settle 0.3
  left=$(place_of_window "$w")
  for round in 1 2; do
    front "$w"
    keys ctrl+s
    settle 0.5
    keys ctrl+w
    gone "$name"
    poke "Tavrola Manager" 100 60 ""
    open_file "walk/$kind"
    w=$(window "$name" 10)
    settle 0.5
    [[ "$(place_of_window "$w")" == "$left" ]] ||
      fail "the $kind window came back at $(place_of_window "$w"), not at $left (round $round)"
  done
  front "$w"
  keys ctrl+w
  gone "$name"
done
# A place saved with the title bar above the screen and a size taller than
# it (as on a larger screen) reopens with the whole frame on the screen.
poke "Tavrola Manager" 100 60 ""
open_file "walk/family.tgrid"
w=$(window "family" 10)
xdotool windowsize --sync "$w" 700 1000
xdotool windowmove --sync "$w" 210 0
settle 0.3
front "$w"
keys ctrl+s
settle 0.5
keys ctrl+w
gone "family"
poke "Tavrola Manager" 100 60 ""
open_file "walk/family.tgrid"
w=$(window "family" 10)
settle 0.5
frame_inside "$w" "the grid window reopened at a place above the screen"
front "$w"
keys ctrl+w
gone "family"

# An RTF file cut mid-text: the alert first, no document window behind it,
# then the part that was read.
head -c 60 "$files/report.rtf" >"$files/walk/cut.rtf"
poke "Tavrola Manager" 100 60 ""
open_file "walk/cut.rtf"
a=$(window "Alert" 10)
if xdotool search --onlyvisible --name '^cut$' >/dev/null 2>&1; then fail "the cut RTF showed before its alert"; fi
front "$a"
keys Return
cut=$(window "cut" 10)
front "$cut"
keys ctrl+w
gone "cut"

# A broken script: Ctrl+E marks line 3 and the Log comes to the front.
printf 'x = 1\nPrint "a"\nIf\n' >"$files/walk/faulty.tavroscript"
poke "Tavrola Manager" 100 60 ""
open_file "walk/faulty.tavroscript"
faulty=$(window "faulty" 10)
front "$faulty"
click "$faulty" 300 $(( $(height_of "$faulty") - 300 ))
keys ctrl+e
log=$(window "Log" 10)
settle 0.5
[[ "$(xdotool getactivewindow getwindowname)" == "Log" ]] || fail "the Log did not come to the front after a script error"
front "$faulty"
settle 0.3
# The error line's background, in the window's pixels (a sanitised build's
# reader leaks at its end, which is no fault of the program's).
marked=$(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$pixels" "$faulty" '#FF86A4' 2>/dev/null) || fail "the pixels of the script window could not be read"
(( marked > 100 )) || fail "the script window marks no error line ($marked pixels of its colour)"
# The next script window leaves the Log in sight.
keys alt+f n s
second=$(window "Untitled" 10)
settle 0.3
read -r lx _ < <(xdotool getwindowgeometry "$log" | sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p')
read -r lw _ < <(xdotool getwindowgeometry "$log" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
read -r sx _ < <(xdotool getwindowgeometry "$second" | sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p')
read -r sw _ < <(xdotool getwindowgeometry "$second" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
(( sx >= lx + lw || sx + sw <= lx )) || fail "the new script window opened over the Log (Log at $lx+$lw, script at $sx+$sw)"
settle 0.5
frame_inside "$log" "the Log"
frame_inside "$faulty" "the script window"
frame_inside "$second" "the second script window"
front "$second"
quit_without_saving "quitting after the script error"
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi

# --- Help lists the user's guide and opens it --------------------------------------------------
# The Help menu holds the PDF guide of the program's Manuals folder above
# About: its entry hands the file to the desktop's opener (xdg-open, here a
# stand-in first on the PATH that notes what it was given), and what it was
# given is the guide.
mkdir -p "$work/opener"
cat >"$work/opener/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
OPENER
chmod +x "$work/opener/xdg-open"
PATH="$work/opener:$PATH" start_tavro --append
manager=$(window "Tavrola Manager")
front "$manager"
keys alt+h u                                           # Help › User Guide
for _ in $(seq 400); do [[ -s "$work/opened" ]] && break; sleep 0.05; done
[[ -s "$work/opened" ]] || fail "Help › User Guide handed nothing to the desktop"
guide=$(head -n1 "$work/opened")
guide=${guide#file://}
guide=$(printf '%b' "${guide//%/\\x}")
[[ "$guide" == */Manuals/"Tavrola User Guide.pdf" ]] || fail "Help opened $guide, not the guide"
title=$(pdftotext -l 1 "$guide" - 2>/dev/null | head -n1 || true)
[[ "$title" == "Tavrola User Guide" ]] || fail "$guide is not the user's guide"
# With no program for PDF files the desktop's opener gives up at once (as
# xdg-open does, with its status 3): the program says so.
cat >"$work/opener/xdg-open" <<'OPENER'
#!/bin/sh
echo "xdg-open: no method available for opening '$1'" >&2
exit 3
OPENER
front "$manager"
keys alt+h u
a=$(window "Alert" 10)
frame_inside "$a" "the alert"
front "$a"
keys Return
gone "Alert"
front "$manager"
keys ctrl+q
ended "quitting after the guide was opened"
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi

# --- the mailbox reader: two mailboxes analysed into two files --------------------------------
# Started with the Developer menu (TAVRO_DEVELOPER=1), whose first item is the
# mailbox reader. Each Analyze stores where the user chose for it: the second
# mailbox goes into the second file, not into the first; a store dialog
# cancelled makes no file, and no empty file is left anywhere.
need_tools sqlite3
printf '%s\n' "From ann@example.org Mon Jan  1 12:00:00 2024" "From: Ann <ann@example.org>" "Subject: one" \
  "Date: Mon, 1 Jan 2024 12:00:00 +0000" "Message-Id: <1@example.org>" "" "First" "" \
  "From bob@example.org Tue Jan  2 12:00:00 2024" "From: Bob <bob@example.org>" "Subject: two" \
  "Message-Id: <2@example.org>" "" "Second" >"$files/first.mbox"
printf '%s\n' "From cid@example.org Wed Jan  3 12:00:00 2024" "From: Cid <cid@example.org>" "Subject: three" \
  "Message-Id: <3@example.org>" "" "Third" >"$files/second.mbox"
# Opens the mailbox $1 in the reader and answers Analyze's store dialog with
# the file $2, or cancels it when $2 is empty.
mail_reader=""
analyse_mailbox() {
  local bar d
  front "$mail_reader"
  bar=$(( $(height_of "$mail_reader") - 400 ))
  click "$mail_reader" 270 $((bar + 15))               # Open
  choose_file "$1"
  mail_reader=$(window "$1")
  front "$mail_reader"
  click "$mail_reader" 356 $((bar + 15))               # Analyze
  d=$(window "Store the messages in a new file, or add them to an existing one")
  front "$d"
  keys ctrl+a
  if [[ -n "$2" ]]; then typeit "$files/$2"; keys Return; else typeit "$files/cancelled.sqlite"; keys Escape; fi
  gone "Store the messages in a new file, or add them to an existing one"
}
# Waits up to 20 seconds for the query $2 on the database $1 to answer $3.
stored_rows() {
  local got=""
  for _ in $(seq 400); do
    got=$(sqlite3 "$1" "$2" 2>/dev/null || true)
    [[ "$got" == "$3" ]] && return 0
    sleep 0.05
  done
  fail "$1 answers \"$got\" to \"$2\", not \"$3\""
}
TAVRO_DEVELOPER=1 start_tavro --append
manager=$(window "Tavrola Manager")
front "$manager"
keys alt+d
settle 0.2
keys Return
mail_reader=$(window "Mailbox Reader")
analyse_mailbox first.mbox fresh1.sqlite
stored_rows "$files/fresh1.sqlite" "select group_concat(subject, ',') from mailbox" "one,two"
analyse_mailbox second.mbox fresh2.sqlite
stored_rows "$files/fresh2.sqlite" "select group_concat(subject, ',') from mailbox" "three"
stored_rows "$files/fresh1.sqlite" "select count(*) from mailbox" "2"
# An existing database chosen again is added to without a question of
# replacing it (a question would stay in front and the store dialog would
# not go).
analyse_mailbox second.mbox fresh1.sqlite
stored_rows "$files/fresh1.sqlite" "select group_concat(subject, ',') from mailbox" "one,two,three"
analyse_mailbox first.mbox ""
[[ ! -e "$files/cancelled.sqlite" ]] || fail "a cancelled store left cancelled.sqlite"
[[ "$(cd "$files" && ls -- *.sqlite* | tr '\n' ' ')" == "fresh1.sqlite fresh2.sqlite " ]] ||
  fail "the stores left $(cd "$files" && ls -- *.sqlite* | tr '\n' ' ')"
[[ -z "$(find "$files" -name '*.sqlite' -size 0)" ]] || fail "an empty database file was left"
front "$manager"
quit_without_saving "quitting after the mailbox reader"
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi

# --- page margins that do not fit, Undo and Redo on the ruler; a paragraph style from Normal ----
# A new document with its style panel and ruler, 1000 wide as above. A
# left page margin of 99 inches is refused with an alert naming what fits
# and both margins stay; a margin of 2 inches is one step, which Undo and
# Redo (Edit › Undo and Redo by their keys) take back and give again, and
# the ruler follows: a click 2 inches right of the page's left margin on the
# ruler sets a stop at 2 inches whichever margin is in force. Then "Memo"
# typed over the editor's "Normal", a box ticked (the name stays) and New
# make a paragraph style that the paragraph style menu applies at once.
start_tavro --append
manager=$(window "Tavrola Manager")
front "$manager"
keys alt+f n d
doc=$(window "Untitled")
front "$doc"
dbar=$(( $(height_of "$doc") - 804 ))
keys ctrl+y ctrl+r
xdotool windowsize "$doc" 1000 "$(height_of "$doc")"
settle 0.5
front "$doc"
pane_y=$(( $(height_of "$doc") - 200 ))
# The page's left margin field of the panel; Return applies the four.
page_left() { click "$doc" 701 $((dbar + 41)); keys ctrl+a; typeit "$1"; keys Return; settle 0.3; }
# The document element's attribute $2 of the file $1, and the first paragraph's.
doc_attr() { xmllint --xpath "string(//FTDocument/@$2)" "$1"; }
para_attr() { xmllint --xpath "string(//Paragraphs/FTParagraph[1]/@$2)" "$1"; }
# Saves and checks that the left margin is $1 and the right one the new
# document's ($rm0); $2 names the step.
save_margins() {
  keys ctrl+s
  settle 0.5
  saved_xml "$files/margins.tavrodoc"
  [[ "$(doc_attr "$files/margins.tavrodoc" lm)" == "$1" && "$(doc_attr "$files/margins.tavrodoc" rm)" == "$rm0" ]] \
    || fail "$2: the margins saved are $(doc_attr "$files/margins.tavrodoc" lm) and $(doc_attr "$files/margins.tavrodoc" rm), not $1 and $rm0"
}
into_pane
typeit "Margins and styles"
page_left 99
a=$(window "Alert")
front "$a"
keys Return
gone "Alert"
front "$doc"
keys ctrl+s
d=$(window "Save As")
front "$d"
keys ctrl+a
typeit "$files/margins.tavrodoc"
keys Return
gone "Save As"
saved_xml "$files/margins.tavrodoc"
lm0=$(doc_attr "$files/margins.tavrodoc" lm)
rm0=$(doc_attr "$files/margins.tavrodoc" rm)
[[ "$lm0" == "0.5" ]] || fail "a new document's left margin is $lm0, not 0.5 (the ruler's places count from it)"
save_margins 0.5 "a left margin of 99 refused"
page_left 2
save_margins 2 "a left margin of 2"
into_pane
keys ctrl+z
save_margins 0.5 "the margin undone"
keys ctrl+shift+z
save_margins 2 "the margin redone"
# 2 inches of the ruler from a left margin of 2 inches: 1.5 inches (108
# points) further right than from the new document's.
ruler_click 476
keys ctrl+s
settle 0.5
[[ "$(para_attr "$files/margins.tavrodoc" ts)" == "1:2" ]] \
  || fail "after Redo the ruler set the stop at \"$(para_attr "$files/margins.tavrodoc" ts)\", not 1:2"
into_pane
keys ctrl+z ctrl+z
save_margins 0.5 "the stop and the margin undone"
ruler_click 368
keys ctrl+s
settle 0.5
[[ "$(para_attr "$files/margins.tavrodoc" ts)" == "1:2" ]] \
  || fail "after Undo the ruler set the stop at \"$(para_attr "$files/margins.tavrodoc" ts)\", not 1:2"

paragraph_switch                                       # the editor opens on paragraph styles, Normal
click "$doc" 773 $((dbar + 114))                       # the name field, showing "Normal"
keys ctrl+a
typeit "Memo"
click "$doc" 271 $((dbar + 160))                       # the italic box ticked: the name stays
click "$doc" 804 $((dbar + 138))                       # New
paragraph_switch                                       # the editor closes
into_pane
paragraph_style M                                      # Memo
keys ctrl+s
settle 0.5
saved_xml "$files/margins.tavrodoc"
[[ -n "$(xmllint --xpath 'string(//ParagraphStyles/FTParagraphStyle[@n="Memo"]/@sid)' "$files/margins.tavrodoc")" ]] \
  || fail "no paragraph style Memo was made from Normal"
[[ "$(para_attr "$files/margins.tavrodoc" ps)" == "Memo" ]] \
  || fail "the paragraph has the style \"$(para_attr "$files/margins.tavrodoc" ps)\", not Memo"
quit_without_saving "quitting after the margins and the style from Normal"
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi

# --- the Scripts button after its menu: one press runs the script it shows ----------------------
# In a grid window and in a collection window, the Scripts button's menu
# (its ☰ mark) left with Escape, then one press on the button runs the
# script it shows; a script chosen from the menu, then one press runs that
# one. Each script saves a file of its own name.
tavrola="$home/Documents/Tavrola"
marks="$tavrola/marks"
for folder in GridScripts GridsScripts; do
  mkdir -p "$tavrola/$folder"
  for name in First Second; do
    printf 'FileSave("ran", "marks/%s %s.txt")\n' "$folder" "$name" >"$tavrola/$folder/$name.tavroscript"
  done
done
# The ids of every shown window, a menu's too (it has no name), sorted.
shown() { xdotool search --onlyvisible --class '.' 2>/dev/null | sort || true; }
# A click at x $2, y $3 in the window $1 on the button's mark, and the menu
# it opens, waited for; the tab at x $4, y $5, when given, is clicked first.
scripts_menu() {
  local before menu="" attempt
  before=$(shown)
  # Under a loaded machine (the whole suite in parallel) the page the tab
  # just showed can still be coming when the click lands, and a menu can
  # take seconds to map: a click that opened nothing is tried again, the
  # tab's click too (a press on the tab already shown changes nothing).
  for attempt in 1 2 3; do
    front "$1"
    if [[ -n "${4:-}" ]]; then click "$1" "$4" "$5"; fi
    click "$1" "$2" "$3"
    for _ in $(seq 200); do
      menu=$(comm -13 <(echo "$before") <(shown) | head -n1)
      [[ -n "$menu" ]] && return 0
      sleep 0.05
    done
  done
  fail "the Scripts button's menu did not open"
}
# The window titled $1 (made $2 wide and, below its menu bar, $3 high)
# shows its Scripts page by the tab at x $4; its Scripts button stands $6
# wide from x $5, kept to the window's right edge, with its menu mark at its
# $7 end (left or right); its scripts are those of the folder $8.
first_press_after_menu() {
  local w width height bar moved y mark middle
  local size="" again
  w=$(window "$1")
  front "$w"
  # A window just opened may still be given its size: the places below
  # count from its edges, so they are read once two looks agree.
  for _ in $(seq 50); do
    again=$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    [[ -n "$again" && "$again" == "$size" ]] && break
    size=$again
    settle 0.2
  done
  read -r width height <<<"$size"
  bar=$((height - $3))
  moved=$((width - $2))
  y=$((bar + 11))
  if [[ $7 == left ]]; then mark=$(($5 + 5 + moved)); else mark=$(($5 + $6 - 5 + moved)); fi
  middle=$(($5 + $6 / 2 + moved))
  scripts_menu "$w" "$mark" "$y" "$4" $((bar + 12))   # the Scripts tab, then its mark
  keys Escape
  rm -rf "$marks"
  click "$w" "$middle" "$y"
  contains "$marks/$8 First.txt" ran
  scripts_menu "$w" "$mark" "$y"
  keys Down Down Return                                # Second
  rm -rf "$marks"
  click "$w" "$middle" "$y"
  contains "$marks/$8 Second.txt" ran
  [[ ! -e "$marks/$8 First.txt" ]] || fail "the press after choosing Second ran First in $1"
}
start_tavro --append family.tgrid study.tgrids
first_press_after_menu family 600 438 411 448 150 left GridScripts
first_press_after_menu study 610 500 418 393 212 right GridsScripts
front "$(window study)"
quit_without_saving "quitting after the Scripts buttons"
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi

end=$(date +%s%N)
echo "first-session: passed in $(( (end - start) / 1000000 )) ms;" \
  "the program ended $(( (quit_ended - last_answer) / 1000000 )) ms after the last answer to Quit"
