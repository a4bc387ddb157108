#!/usr/bin/env bash
# A document and its ruler worked from the keyboard alone, as the Orca
# screen reader speaks it (orca-kit.sh: Orca with a speech server that only
# logs). In letter.tavrodoc: Ctrl+Down goes to the next paragraph's start
# and Orca reads that paragraph, Ctrl+Up back; Ctrl+A says the whole
# document is selected, Bold and Undo say what they did, Ctrl+Y that the
# style panel hides and Ctrl+R that the ruler shows. Shift+Tab from the text goes back through the tab selector,
# whose kind bar says the kind Space steps it to, to the ruler, said as a
# list; Return places a tab stop, Shift+Right moves it, Down changes its
# kind and Delete removes it, each said with the stop's kind, place and
# leader.
#
#   tests/e2e/orca-ruler.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=orca-ruler
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/orca-kit.sh"
start_orca_session letter.tavrodoc

# Does what follows $1 and waits for Orca to say a line holding $1.
says_after() {
  local words=$1 m
  shift
  m=$(mark)
  "$@"
  hears_within "$m" "$words"
}

start_tavro_on letter.tavrodoc
doc=$shown
start=$(mark)
click "$doc" 300 300
chord ctrl Home
hears_within "$start" "Dear friend"

# Paragraph by paragraph: each start reached is read.
says_after "the meeting is on Monday" chord ctrl Down
says_after "Dear friend" chord ctrl Up

# What moves no caret is told in words.
says_after "Whole document selected" chord ctrl a
says_after "Bold on" chord ctrl b
says_after "Undone" chord ctrl z
chord ctrl Home
# The style panel made and shown (made, its fields tell so much at once
# that Orca drops what comes with them), then hidden, which is said.
chord ctrl y
settle 2
says_after "Style panel hidden" chord ctrl y
says_after "Ruler shown" chord ctrl r

# Shift+Tab from the text goes back through the tab selector: its style
# pop-up, then its kind bar, where Space steps to the next kind and says
# it; on back past the leader's controls to the ruler, said as a list.
says_after "Text style for leader" chord shift Tab
says_after "Select tab or line type" chord shift Tab
says_after "Right tab" keys space
for _ in 1 2 3 4; do chord shift Tab; done
says_after "Ruler" chord shift Tab
# A stop placed (Return: Orca keeps Insert), moved, changed and removed,
# each said.
says_after "Placed Right tab at 0.5 in, no leader" keys Return
says_after "Right tab at 0.63 in, no leader" chord shift Right
says_after "Center tab at 0.63 in, no leader" keys Down
says_after "Removed Center tab at 0.63 in, no leader; no tab stops left" keys Delete

kill "$tavro_pid" 2>/dev/null || true
echo "orca-ruler: passed"
