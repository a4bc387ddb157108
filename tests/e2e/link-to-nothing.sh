#!/usr/bin/env bash
# Files named on the command line that are symbolic links to nothing, on a
# private X display, as an editor takes them: each opens as a new, empty
# window of the kind its name gives, titled with the link's name; a text
# typed into and a grid, each saved with Ctrl+S, make the files the links
# lead to, the links left links. Quit ends the program with status 0 and
# nothing on its error output.
#
#   tests/e2e/link-to-nothing.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=link-to-nothing
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool
start_display
make_home
cd "$files"
mkdir made
ln -s made/plan.txt notes.txt
ln -s "$files/made/family.tgrid" study.tgrid

start_tavro notes.txt study.tgrid
window "study" 30 >/dev/null
type_unsaved "notes" "Made through the link"
keys ctrl+s
contains made/plan.txt "Made through the link"
window "notes" 10 >/dev/null
[[ -L notes.txt && $(readlink notes.txt) == made/plan.txt ]] || fail "notes.txt is no longer the link it was"

g=$(window "study" 30)
front "$g"
keys ctrl+s
contains made/family.tgrid "TavroGrid"
[[ -L study.tgrid && $(readlink study.tgrid) == "$files/made/family.tgrid" ]] ||
  fail "study.tgrid is no longer the link it was"

quit_ends
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi
echo "link-to-nothing: passed"
