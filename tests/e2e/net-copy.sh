#!/usr/bin/env bash
# The nodes of a net opened from a file, selected and copied with Ctrl+C,
# read back from the clipboard as another program reads it (xclip), on a
# private X display (Xvfb) with a window manager (openbox), driven by
# xdotool: every MIME form the clipboard offers gives bytes, the picture
# forms a picture (PNG by its signature) and the net's own form the nodes.
#
#   tests/e2e/net-copy.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=net-copy
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool xclip
start_display
make_home
cp "$data/net.tnet" "$files/net.tnet"

cd "$files"
start_tavro
manager=$(window "Tavrola Manager" 10)
front "$manager"
open_file "$files/net.tnet"
net=$(window "net")
front "$net"
read -r nwidth nheight < <(xdotool getwindowgeometry "$net" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
click "$net" $((nwidth / 2)) $((nheight / 2))          # the canvas (the panel is folded away)
keys ctrl+a ctrl+c
settle 0.3

# The program answers each read while it runs: one read at a time, each
# bounded in time.
read_form() { timeout 10 xclip -selection clipboard -t "$1" -o >"$2" 2>/dev/null || fail "the clipboard gave no \"$1\""; }
read_form TARGETS "$work/targets"
grep -qx 'image/png' "$work/targets" || fail "the clipboard offers no image/png: $(tr '\n' ' ' <"$work/targets")"
grep -qx 'application/x-tavro-TNET' "$work/targets" || fail "the clipboard offers no net data: $(tr '\n' ' ' <"$work/targets")"
forms=0
while read -r form; do
  [[ "$form" == */* ]] || continue                       # X's own targets (TARGETS, TIMESTAMP, …)
  read_form "$form" "$work/form"
  [[ -s "$work/form" ]] || fail "the clipboard's \"$form\" holds no bytes"
  forms=$((forms + 1))
done <"$work/targets"
read_form image/png "$work/copied.png"
[[ "$(head -c 8 "$work/copied.png" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] ||
  fail "the clipboard's image/png is no PNG picture"
read_form application/x-tavro-TNET "$work/copied.tnet"
for label in Idea Example; do
  grep -q "$(printf '\t%s\t' "$label")" "$work/copied.tnet" || fail "the copied net data lacks the node \"$label\""
done

quit_ends
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi
echo "net-copy: passed ($forms forms read back)"
