#!/usr/bin/env bash
# A grid's web page goes with the program, on a private X display with the
# web server on loopback: a page the web button wrote is removed when the
# program ends within its two minutes, by Quit, by a SIGTERM and by the
# display's loss, and at the next start its address says that its time is
# over (410); a page that a kill -9 left is removed by the next start, its
# address saying so too.
#
#   tests/e2e/web-page-end.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")
here=$(dirname "$(readlink -f "$0")")

e2e_name=web-page-end
source "$here/e2e-kit.sh"
need_tools Xvfb openbox xdotool curl
start_display
make_home
cp "$data/family.tgrid" "$files/"
cd "$files"

free_port
# The server active from the start on that port, on loopback only, with the
# sample server script, which serves the grid pages from ServerDocs.
mkdir -p "$home/.config/Tavrola" "$home/Documents/Tavrola/ServerScripts"
printf '1\t2048\t%s\t\n' "$port" >"$home/.config/Tavrola/server"
cp "$here/../../docs/server/Server.tavroscript" "$home/Documents/Tavrola/ServerScripts/"
docs="$home/Documents/Tavrola/ServerDocs"
# The desktop's opener stands for a browser: it notes the address and opens nothing.
mkdir -p "$work/browser"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened"\nexit 0\n' "$work" >"$work/browser/xdg-open"
chmod +x "$work/browser/xdg-open"
export PATH="$work/browser:$PATH"

# The status the server answers for the path $1, to the browser that took
# the key of an address the program opened; fails when it does not answer.
status_of() {
  curl -s -b "$work/cookies" -o "$work/body" -w '%{http_code}' "http://127.0.0.1:$port$1" ||
    fail "the server did not answer $1"
}
# Starts the program with the grid, and waits for its window and its server.
start_with_grid() {
  start_tavro --append family.tgrid
  family=$(window "family")
  for _ in $(seq 400); do curl -s -o /dev/null "http://127.0.0.1:$port/NB/Nimbrel.css" && break; sleep 0.05; done
  curl -s -o /dev/null "http://127.0.0.1:$port/NB/Nimbrel.css" || fail "the server did not listen on port $port"
}
# The web button of the grid window: its page written and served; its name in $page.
make_page() {
  : >"$work/opened"
  front "$family"
  read -r gwidth gheight < <(xdotool getwindowgeometry "$family" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  click "$family" $((gwidth - 600 + 110)) $((gheight - 438 + 410))   # the web button, anchored to the corner
  for _ in $(seq 400); do [[ -s "$work/opened" ]] && break; sleep 0.05; done
  [[ -s "$work/opened" ]] || fail "the web button opened no browser"
  page=$(sed -n 's|^http://127\.0\.0\.1:[0-9]*/\(Tavro[0-9a-f]\{32\}\.html\)?TavroTicket=[0-9a-f]\{32\}$|\1|p' \
    "$work/opened" | tail -n1)
  [[ -n "$page" ]] || fail "the browser was given no page's address: $(cat "$work/opened")"
  # The address hands the key over, as to the browser it was given to.
  curl -s -c "$work/cookies" -o /dev/null "$(tail -n1 "$work/opened")" || fail "the page's address was not answered"
  [[ -f "$docs/$page" ]] || fail "the page $page is not in ServerDocs"
  [[ $(status_of "/$page") == 200 ]] || fail "the page $page was not served"
  grep -q "<title>Nimbrel Family</title>" "$work/body" || fail "the page $page does not hold the grid"
}
# At the start after an end: the page $1 is not in ServerDocs and its address
# says that its time is over.
time_is_over() {
  [[ ! -e "$docs/$1" ]] || fail "the page $1 outlived the program ($2)"
  local got
  got=$(status_of "/$1")
  [[ $got == 410 ]] || fail "the address of the page $1 answered $got after $2"
  grep -q "This page's time is over" "$work/body" || fail "the address of $1 does not say that its time is over ($2)"
  if grep -q "Family" "$work/body"; then fail "the address of $1 still shows the grid ($2)"; fi
}

: >"$work/stdout"
: >"$work/stderr"

# --- Quit within the page's two minutes -----------------------------------------------------------
start_with_grid
make_page
quit_page=$page
keys ctrl+q
ends_within 20 "Quit"
ended_with_0 "Quit"
[[ ! -e "$docs/$quit_page" ]] || fail "Quit left the page $quit_page in ServerDocs"

# --- a SIGTERM within them ------------------------------------------------------------------------
start_with_grid
time_is_over "$quit_page" "Quit"
make_page
term_page=$page
kill -TERM "$tavro_pid"
ends_within 20 "SIGTERM"
ended_with_0 "SIGTERM"
[[ ! -e "$docs/$term_page" ]] || fail "a SIGTERM left the page $term_page in ServerDocs"

# --- the display's loss within them ---------------------------------------------------------------
start_with_grid
time_is_over "$term_page" "a SIGTERM"
time_is_over "$quit_page" "Quit, two starts later"
make_page
display_page=$page
kill -KILL "${pids[0]}"                                # the X server
ends_within 20 "the display's loss"
set +e
wait "$tavro_pid"
set -e
grep -q "X11 connection broke" "$work/stderr" || fail "the program did not end for the display's loss"
[[ ! -e "$docs/$display_page" ]] || fail "the display's loss left the page $display_page in ServerDocs"
# A display of its own again, for the rest; what the loss wrote is no fault.
: >"$work/stderr"
rm -f "$work/wm-ready"
start_display

# --- a kill -9, which leaves no time: the next start removes the page ---------------------------
start_with_grid
time_is_over "$display_page" "the display's loss"
make_page
killed_page=$page
kill -KILL "$tavro_pid"
ends_within 20 "SIGKILL"
wait "$tavro_pid" 2>/dev/null || true
[[ -f "$docs/$killed_page" ]] || fail "the page $killed_page was gone before the next start"
start_with_grid
time_is_over "$killed_page" "a kill -9"
quit_ends
if [[ -s "$work/stderr" ]]; then fail "the program wrote to its error output"; fi
echo "$e2e_name: passed"
