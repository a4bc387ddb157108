#!/usr/bin/env bash
# Windows side by side and the end of a desktop session, on a private X
# display with a window manager: three empty files of the program's kinds
# open as three text windows that do not lie over one another; a collection
# window's Scripts button runs the collection's script, whose output the
# response pane saves; then text typed into a window is left unsaved and a
# SIGTERM (what the session's end sends) ends the program with status 0,
# its single-instance socket gone, the file as it was and the typed text
# kept in the documents folder's "Unsaved Work"; a SIGTERM while a script
# runs without end stops it and ends the program too. With the keep every
# second, typing is kept within it, a Save takes its copy away, and after a
# kill -9 the next start offers what was typed since. Another program that
# holds the lock of the list of kept work holds a SIGTERM's end up only a
# moment, and the work kept meanwhile is offered at the next start.
#
#   tests/e2e/session-end.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=session-end
source "$(dirname "$0")/e2e-kit.sh"
need_tools Xvfb openbox xdotool xwininfo flock
start_display
make_home
: >"$files/empty.tgrid"
: >"$files/empty.tnet"
: >"$files/empty.tgrids"
cp "$data/family.tgrid" "$files/"
printf '\xEF\xBB\xBF\tS\t0\tStudy\t2\t1.0\t\nG\t1\n%s  0 0 0\n' "$(file_url "$files/family.tgrid")" >"$files/study.tgrids"
scripts="$home/Documents/Tavrola/GridsScripts"
mkdir -p "$scripts"
printf 'wFlushln("Hello from the collection", "r")\n' >"$scripts/Hello.tavroscript"

cd "$files"
start_tavro empty.tgrid empty.tnet empty.tgrids

# Each empty file says so in an alert, then opens as text.
for _ in 1 2 3; do
  a=$(window "Alert" 20)
  front "$a"
  keys Return
  settle 0.3
done
gone "Alert"
settle 0.5
ids=$(xdotool search --onlyvisible --name '^empty( .*)?\*?$')
[[ $(wc -w <<<"$ids") -eq 3 ]] || fail "three windows \"empty\" did not open"
# The client area of each, as the screen shows it: none may hold another whole.
rects=()
for id in $ids; do
  rects+=("$(xwininfo -id "$id" | sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)$/\1/p; s/^ *Absolute upper-left Y: *\(-*[0-9]*\)$/\1/p;
    s/^ *Width: *\([0-9]*\)$/\1/p; s/^ *Height: *\([0-9]*\)$/\1/p' | tr '\n' ' ')")
done
for i in 0 1 2; do
  for j in 0 1 2; do
    [[ $i -eq $j ]] && continue
    read -r x1 y1 w1 h1 <<<"${rects[$i]}"
    read -r x2 y2 w2 h2 <<<"${rects[$j]}"
    if (( x1 <= x2 && y1 <= y2 && x1 + w1 >= x2 + w2 && y1 + h1 >= y2 + h2 )); then
      fail "one window \"empty\" hides another whole: ${rects[$i]}over ${rects[$j]}"
    fi
  done
done

# A collection handed to the running program by a second start: the Scripts
# tab, then its Scripts button runs the one script there, and the response
# pane's Save writes what it printed.
env "${keep_modules_env[@]}" "${home_env[@]}" QT_QPA_PLATFORM=xcb "$tavro" study.tgrids >>"$work/stdout" 2>>"$work/stderr"
study=$(window "study" 10)
front "$study"
read -r _ sheight < <(xdotool getwindowgeometry "$study" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
sbar=$((sheight - 500))
click "$study" 418 $((sbar + 12))                      # the Scripts tab
click "$study" 470 $((sbar + 11))                      # the Scripts button: runs Hello
click "$study" 579 $((sbar + 137))                     # the response pane's Save
s=$(window "Save As" 10)
front "$s"
keys ctrl+a
typeit "$files/response.txt"
keys Return
contains "$files/response.txt" "Hello from the collection"

# Typed into the first empty file's window and left unsaved.
first=$(head -n1 <<<"$ids")
front "$first"
click "$first" 100 100
typeit "Words nobody saved"
settle 0.3
socket=$(find "$home/run" -type s | head -n1)
[[ -n "$socket" ]] || fail "the program has no single-instance socket"

kill -TERM "$tavro_pid"
ends_within 10 "SIGTERM"
ended_with_0 "SIGTERM"
[[ -e "$socket" ]] && fail "the single-instance socket $socket was left behind"
[[ -s "$files/empty.tgrid" ]] && fail "the unsaved text was written into its file"
kept=$(find "$home/Documents/Tavrola/Unsaved Work" -name 'empty *.txt' 2>/dev/null | head -n1)
[[ -n "$kept" ]] || fail "the unsaved text was not kept"
contains "$kept" "Words nobody saved"
grep -q "was kept in" "$work/stderr" || fail "the error output does not say where the unsaved work went"

# A SIGTERM while a script runs without end (its box "Running …" showing)
# stops the script and then ends the program with status 0.
printf 'Dim n As Integer\nWhile n >= 0\nn = n + 1\nWend\n' >"$files/endless.tavroscript"
start_tavro endless.tavroscript
# The start tells once what the last end kept: its notice comes in front
# of the file opened, and OK puts it away.
dismiss_kept_notice 30
script=$(window "endless" 30)
front "$script"
keys_now ctrl+e                                        # the script runs: the program is never idle
window "Tavro" 20 >/dev/null
kill -TERM "$tavro_pid"
ends_within 10 "SIGTERM while a script ran"
ended_with_0 "SIGTERM while a script ran"

# The keep every second (the setting in the preferences folder): typing is
# kept within it beside the file, a Save takes the copy away, and after a
# kill -9 the next start offers what was typed since the Save.
mkdir -p "$home/.config/Tavrola"
printf '1\n' >"$home/.config/Tavrola/keepunsaved"
printf 'Kept by the second\n' >"$files/second.txt"
unsaved="$home/Documents/Tavrola/Unsaved Work"
rm -rf "$unsaved"
start_tavro second.txt
w=$(window "second" 30)
front "$w"
click "$w" 100 100
keys ctrl+End
typeit "saved later"
kept_copy() { grep -ls "$1" "$unsaved"/second\ *.txt 2>/dev/null | head -n1; }
for _ in $(seq 100); do [[ -n $(kept_copy "saved later") ]] && break; sleep 0.1; done
copy=$(kept_copy "saved later")
[[ -n "$copy" ]] || fail "the typing was not kept within the keep's second"
keys ctrl+s
for _ in $(seq 100); do [[ -e "$copy" ]] || break; sleep 0.1; done
[[ -e "$copy" ]] && fail "the window's Save left its kept copy $copy"
contains "$files/second.txt" "saved later"
typeit " then lost"
for _ in $(seq 100); do [[ -n $(kept_copy "then lost") ]] && break; sleep 0.1; done
[[ -n $(kept_copy "then lost") ]] || fail "the typing after the Save was not kept"
kill -KILL "$tavro_pid"
wait "$tavro_pid" 2>/dev/null || true
lacks "$files/second.txt" "then lost"
start_tavro
dismiss_kept_notice 30
contains "$(kept_copy "then lost")" "saved later then lost"
front "$(window "Tavro" 20)"
quit_ends

# Another program takes the lock of the list of kept work and keeps it: a
# SIGTERM's end waits for it a moment, not for good. The program ends with
# status 0 while the lock is still held, the typed work kept and named on
# its error output, and the next start, the lock held still, offers it.
printf '120\n' >"$home/.config/Tavrola/keepunsaved"
printf 'Held\n' >"$files/held.txt"
start_tavro held.txt
type_unsaved "held" " while the list was held" 30
# The holder is the sleep itself, which the lock's descriptor goes with.
(exec 9>"$unsaved/.list lock"; flock 9; exec sleep 300) &
holder=$!
pids+=($holder)
for _ in $(seq 200); do flock -n "$unsaved/.list lock" true || break; sleep 0.05; done
flock -n "$unsaved/.list lock" true && fail "the other program does not hold the list's lock"
kill -TERM "$tavro_pid"
ends_within 10 "SIGTERM while another program held the list's lock"
ended_with_0 "SIGTERM while another program held the list's lock"
kill -0 "$holder" 2>/dev/null || fail "the other program let the list's lock go before the end"
held_copy=$(grep -ls "while the list was held" "$unsaved"/held\ *.txt 2>/dev/null | head -n1)
[[ -n "$held_copy" ]] || fail "the work typed while the list was held was not kept"
grep -qF "was kept in $held_copy" "$work/stderr" || fail "the error output does not name $held_copy"
start_tavro
dismiss_kept_notice 30
kill "$holder"
front "$(window "Tavro" 20)"
quit_ends
echo "session-end: passed"
