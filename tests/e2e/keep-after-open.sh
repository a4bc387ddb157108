#!/usr/bin/env bash
# The keep of unsaved work goes on after a long open, on a private X
# display: with the keep every 3 seconds, a collection whose grids are
# missing opens while its box shows and its question stays up past a round
# of the keep; once it is answered, text typed into another window is kept
# within a round and the window's title shows the change at once (the keep
# and the changed mark both go on), and after a kill -9 the next start
# offers the text typed after the open.
#
#   tests/e2e/keep-after-open.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=keep-after-open
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool
start_display
make_home
unsaved="$home/Documents/Tavrola/Unsaved Work"
mkdir -p "$home/.config/Tavrola"
printf '3\n' >"$home/.config/Tavrola/keepunsaved"
cd "$files"

missing_collection "$files/study.tgrids" 3
printf 'As saved\n' >other.txt

# The kept copy of "other" that holds $1, waited for up to $2 seconds.
kept_copy() {
  local copy
  for _ in $(seq $(($2 * 10))); do
    copy=$(grep -ls -- "$1" "$unsaved"/other\ *.txt 2>/dev/null | head -n1 || true)
    [[ -n "$copy" ]] && { echo "$copy"; return 0; }
    sleep 0.1
  done
  return 1
}

# Brings the window $1 to the front until it holds the keys: a window that
# has just opened may take the front after the script moved away from it.
keys_to() {
  for _ in $(seq 20); do
    front "$1"
    [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]] && return 0
    settle 0.2
  done
  fail "the window $1 did not come to the front"
}

start_tavro other.txt
other=$(window "other" 30)
keys_to "$other"
click "$other" 100 100
keys ctrl+End
typeit " before the open"
copy=$(kept_copy "before the open" 20) || fail "the typing before the open was not kept within a round"
# Saved: the mark and the copy go.
keys ctrl+s
contains "$files/other.txt" "before the open"
for _ in $(seq 100); do xdotool search --onlyvisible --name '^other$' >/dev/null 2>&1 && break; sleep 0.1; done
xdotool search --onlyvisible --name '^other$' >/dev/null 2>&1 || fail "the Save left the title's mark"
for _ in $(seq 100); do [[ -e "$copy" ]] || break; sleep 0.1; done
[[ -e "$copy" ]] && fail "the Save left the kept copy $copy"

# The open: a second start hands the collection over; its box shows while
# the chooser of the first missing grid is up, and then the question about
# the next one stays up past a round of the keep.
open_until_the_question study.tgrids
# A round of the keep comes due while the question waits: time itself is
# what is tested here.
sleep 4
front "$question"
keys_now Escape
alert=$(window "Alert" 30)
front "$alert"
keys_now Return
window "study" 30 >/dev/null

# Typed after the open: the title shows the change, and the keep takes it
# within a round.
settle 0.5
keys_to "$other"
click "$other" 100 100
keys ctrl+End
typeit " after the open"
window "other\\*" 10 >/dev/null || fail "the title of \"other\" does not show the change typed after the open"
kept_copy "after the open" 20 >/dev/null || fail "the typing after the open was not kept within a round"

kill -KILL "$tavro_pid"
wait "$tavro_pid" 2>/dev/null || true
lacks "$files/other.txt" "after the open"
start_tavro
dismiss_kept_notice 30
copy=$(kept_copy "after the open" 5) || fail "the next start does not offer the text typed after the open"
contains "$copy" "before the open after the open"
keys_to "$(window "Tavrola Manager" 20)"
quit_ends
echo "keep-after-open: passed"
