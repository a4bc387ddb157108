#!/usr/bin/env bash
# A window cut to a screen too low for it takes the height the screen gives
# less the frame the window manager really draws, once that frame is known,
# not less the allowance it was cut with before: on a private X display 300
# pixels high under openbox, the start window (the first window, cut before
# any frame is known, and taller than the screen) fills the screen's height
# with its frame, to a pixel or two, its frame's top at the screen's top.
#
#   tests/e2e/window-frame.sh build/tavro
set -euo pipefail
tavro=$(readlink -f "$1")
e2e_name=window-frame
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool xprop xwininfo
screen_height=300
start_display "1400x$screen_height"
make_home
start_tavro
manager=$(window "Tavrola Manager" 30)
# The frame's sides as the window manager gives them: left, right, top, bottom.
extents() {
  xprop -id "$manager" _NET_FRAME_EXTENTS 2>/dev/null \
    | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p'
}
# The window's client area as X gives it: its top and its height.
client() {
  xwininfo -id "$manager" | awk '/Absolute upper-left Y/ {y = $NF} /Height:/ {h = $NF} END {print y, h}'
}
# The window is framed some time after it shows, and fitted once its frame
# is known: its height is looked at until it and its frame fill the screen,
# for up to ten seconds.
filled=0 top="" bottom="" y=0 height=0
for _ in $(seq 50); do
  read -r _ _ top bottom < <(extents) || true
  read -r y height < <(client)
  if [[ -n "${top:-}" ]]; then
    filled=$((height + top + bottom))
    (( filled >= screen_height - 2 && filled <= screen_height )) && break
  fi
  settle 0.2
done
[[ -n "${top:-}" ]] || fail "the window manager gave the start window no frame"
(( filled >= screen_height - 2 && filled <= screen_height )) \
  || fail "the start window and its frame are $filled pixels high (client $height, frame $top + $bottom) on a screen $screen_height high"
(( y - top <= 2 )) || fail "the start window's frame begins at $((y - top)), not at the screen's top"
kill "$tavro_pid" 2>/dev/null || true
echo "window-frame: passed ($height + $top + $bottom of $screen_height)"
