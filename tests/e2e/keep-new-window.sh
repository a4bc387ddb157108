#!/usr/bin/env bash
# A new window's typing outlives a kill -9 that comes seconds after it, on a
# private X display: with the keep's rounds two minutes apart, text typed
# into a new text window is kept once the user pauses, so that a SIGKILL
# 5 seconds after the last key loses none of it, and the next start offers
# it in its notice and in "Unsaved Work".
#
#   tests/e2e/keep-new-window.sh build/tavro
set -euo pipefail

tavro=$(readlink -f "$1")

e2e_name=keep-new-window
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool
start_display
make_home
unsaved="$home/Documents/Tavrola/Unsaved Work"
cd "$files"

start_tavro
type_into_new_text "Typed into a new window"
# The kill comes 5 seconds after the last key: that moment is what is tested.
sleep 5
kill -KILL "$tavro_pid"
wait "$tavro_pid" 2>/dev/null || true

copy=$(grep -ls -- "Typed into a new window" "$unsaved"/Untitled*.txt 2>/dev/null | head -n1 || true)
[[ -n "$copy" ]] || fail "the typing of the new window was not kept within 5 seconds"
start_tavro
notice=$(window "Unsaved Work Kept" 30)
front "$notice"
notice_text=$(xdotool getwindowname "$notice")
[[ -n "$notice_text" ]] || fail "the next start offers nothing"
keys Return
gone "Unsaved Work Kept"
[[ -e "$copy" ]] || fail "the next start lost the copy $copy"
keys_to_manager=$(window "Tavrola Manager" 20)
front "$keys_to_manager"
quit_ends
echo "keep-new-window: passed"
