# What the end-to-end scripts share, sourced after `set -euo pipefail` with
# e2e_name set to the script's name: a temporary folder $work, removed at
# the end together with every process listed in $pids; fail, which names
# the visible windows and the program's error output ($work/stderr) and
# ends the script; need_tools, which ends it when a tool is missing;
# make_home, a private home folder and a folder for the session's files;
# free_port, a loopback port nobody listens on, in $port;
# start_display, a private X display (Xvfb, 1400x900 or the size given) with
# a window manager (openbox), exported as DISPLAY; start_accessibility_bus, a private session bus with
# the accessibility bus on it; and the helpers that find windows by title, bring
# them to the front, click, type and press keys in them, and that wait for
# a file to hold a text or to no longer hold it (window_of: a window of one
# program of several); start_tavro starts the program, open_file opens a file through the Open dialog, quit_ends
# quits and sees the program end, type_into_new_text types into a new text window, type_unsaved types at the end of a text
# window's text, ends_within waits for it to end and
# dismiss_kept_notice puts away the notice of what the last end kept;
# large_grid writes a grid of many ratings, batch_collection a collection
# of copies of one, analyze_every_grid runs its batch and count_windows
# counts the windows shown; missing_collection writes a
# collection whose grids are all missing,
# second_start hands a file to the running program and
# open_until_the_question opens such a collection until its question about
# the next missing grid is up.
# The runs that end the program by a signal meanwhile begin with
# start_session, a display, a home and its files; the notes window's text
# left unsaved is written by notes_as_saved and checked by
# unsaved_notes_kept; start_batch_over_unsaved_notes sets a batch going
# beside it, and ends_at_signal sends the signal and sees the program end;
# grid_copies writes many grid files to name at the start, open_at_question
# answers the question about opening many files with Open, and
# term_ends_promptly sends a SIGTERM and sees the program end within 2.5 s.
# The runs that read the program as a screen reader does begin with
# start_reader_session (or, for Orca, orca-kit.sh's start_orca_session,
# both over start_bus_session) and read it by read_aloud; start_tavro_on
# starts the program on a file and waits for its window.
work=$(mktemp -d)
pids=()
tavro_env=()
# The program watches its main thread (fw::HoldWatch): each hold of it past
# half a second (E2E_HOLD_MS milliseconds, longer under a sanitizer) is written to
# $work/holds with the main thread's stack. Every such hold fails the script
# (past the limit even without the time the main thread spent ready to run
# but waiting for a processor, which on a loaded machine is the machine's)
# unless a line of its stack matches the extended regular expression
# $expected_holds a script sets for the holds it means to cause (each with
# its reason beside it), or is the keeping of the unsaved work at a
# signal's end (the program ends with it, answering nothing by design). A
# hold the program ended in is only shown (a signal's end keeps the work and
# exits from inside long work, and each script checks the time that end
# took).
expected_holds=${expected_holds:-}
# A sanitised build's programs keep every library loaded (keep-modules.cpp,
# named by E2E_KEEP_MODULES): a system plugin unloaded at the exit leaves
# what its globals held to the leak check as lost, in a module it cannot
# name. keep_modules_env goes to env, after its options, before a program
# of the run; the sanitizer is told that the preload comes first, in the
# options every later program of the run takes (a script's own additions
# to them included).
keep_modules_env=()
if [[ -n "${E2E_KEEP_MODULES:-}" ]]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  keep_modules_env=(LD_PRELOAD="$E2E_KEEP_MODULES")
fi
kit_expected_holds='tv::TavroApp::KeepUnsavedWork'

# The holds reported that no pattern expected, each a block of lines: with
# $1 "long", those that were over and past the watch's limit by the
# program's own time (the hold less its wait for a processor); with
# "short", the others: those still going on when the program ended, and
# those that the machine's load made long.
unexpected_holds() {
  [[ -s "$work/holds" ]] || return 0
  kind=$1 limit=${E2E_HOLD_MS:-500} expected="${expected_holds:+$expected_holds|}$kit_expected_holds" awk '
    BEGIN { expected = ENVIRON["expected"]; kind = ENVIRON["kind"]; limit = ENVIRON["limit"] + 0 }
    function done(own) {
      if (block != "" && !matched && ((kind == "long") == (own > limit))) printf "%s", block
      block = ""; matched = 0
    }
    /^hold:/ { done(-1); block = $0 "\n"; next }
    /^hold over:/ { if (block != "") { block = block $0 "\n"; done($3 - ($5 ~ /^[0-9]+$/ ? $5 : 0)) } next }
    { if (block != "") { block = block $0 "\n"; if ($0 ~ expected) matched = 1 } }
    END { done(-1) }' "$work/holds"
}
# Whether the process $1 is still one the script started: its child, or a
# daemon it started on its folder. A listed process that ended may have
# left its number to another's (a loaded machine that forks much goes
# through the system's numbers within minutes), which is never signalled.
ours() {
  [[ $(awk '/^PPid:/ { print $2 }' "/proc/$1/status" 2>/dev/null) == "$$" ]] ||
    { tr '\0' ' ' <"/proc/$1/cmdline"; } 2>/dev/null | grep -qF -- "$work"
}
cleanup() {
  local status=$?
  for p in "${pids[@]}"; do ours "$p" && kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  local holds
  holds=$(unexpected_holds short)
  if [[ -n "$holds" ]]; then
    echo "${e2e_name:-e2e}: (shown only) the main thread held as the program ended, or waiting for a processor:" >&2
    sed 's/^/    /' <<<"$holds" >&2
  fi
  holds=$(unexpected_holds long)
  if [[ -n "$holds" ]]; then
    echo "${e2e_name:-e2e}: the program's main thread held without letting the events through:" >&2
    sed 's/^/    /' <<<"$holds" >&2
    ((status != 0)) || status=1
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
# A command that fails outside fail() ends the script under set -e without a
# word; name it, so that a run that failed once can still be read afterwards.
# errtrace carries the trap into the helpers below and into $(...), where
# most commands run.
set -o errtrace
trap 'echo "$e2e_name: line $LINENO: \"$BASH_COMMAND\" failed (status $?)" >&2' ERR

fail() {
  {
    echo "$e2e_name: $*"
    if [[ -n "${DISPLAY:-}" ]]; then
      echo "--- windows on the display:"
      # A thousand windows of one run are named by their first forty.
      xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null | sort |
        awk '{ if (NR <= 40) print "    " $0 } END { if (NR > 40) printf "    (and %d more)\n", NR - 40 }' || true
    fi
    echo "--- the program's error output:"
    sed 's/^/    /' "$work/stderr" 2>/dev/null || true
  } >&2
  exit 1
}

# The bytes of a text percent-encoded but for those the glob $1 matches.
percent_encoded() {
  local LC_ALL=C keep=$1 text=$2 out="" c i
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    # shellcheck disable=SC2254  # the pattern is meant to match
    case $c in
      $keep) out+=$c ;;
      *) printf -v c '%%%02X' "'$c"; out+=$c ;;
    esac
  done
  printf '%s' "$out"
}

# The file URL of a path, its bytes percent-encoded but for the unreserved
# ones and "/", as the program writes a collection's member links: a link is
# one blank-separated field, so a folder with a blank in its name must not
# split it.
file_url() {
  printf 'file://%s' "$(percent_encoded '[A-Za-z0-9/._~-]' "$1")"
}

# The D-Bus address of a socket at a path: D-Bus takes only these bytes as
# they are and the rest escaped, so a folder with a blank in its name is
# written %20.
dbus_socket_address() {
  printf 'unix:path=%s' "$(percent_encoded '[A-Za-z0-9/._*-]' "$1")"
}

# A loopback port no one listens on, in $port, below the range the system
# hands out to sockets of its own choosing (where the C++ tests' servers
# listen), and held for this script alone: each run beside it that asks
# for one takes a lock on its number in a folder of the user's own, kept
# until the script ends, so two runs never pick one port between a probe
# and a listen.
free_port() {
  local ephemeral p dir="${TMPDIR:-/tmp}/tavro-e2e-ports-$(id -u)"
  read -r ephemeral _ </proc/sys/net/ipv4/ip_local_port_range || ephemeral=32768
  (( ephemeral > 21000 )) || ephemeral=32768
  mkdir -p -m 700 "$dir" 2>/dev/null || true
  [[ -d "$dir" && ! -L "$dir" && -O "$dir" ]] || fail "$dir is not a folder of this user's own"
  port=""
  for _ in $(seq 50); do
    p=$((20000 + RANDOM % (ephemeral - 20000)))
    exec {port_lock}>>"$dir/$p"
    if flock -n "$port_lock" && ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then port=$p; return 0; fi
    exec {port_lock}>&-
  done
  fail "no free port for the server"
}

# Ends the script unless every tool named is installed.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (dev/install-deps installs it)"
  done
}

# Makes the private home $home (its runtime folder open to the user alone)
# and the folder of the session's files $files, "$work/files" or the folder
# named $1 in $work; home_env is the environment that starts the program in
# that home: env "${home_env[@]}" "$tavro".
make_home() {
  home="$work/home"
  files="$work/${1:-files}"
  mkdir -p "$home/run" "$files"
  chmod 700 "$home/run"
  home_env=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run")
}

start_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1400x900}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 400); do [[ -s "$work/display" ]] && break; sleep 0.05; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  # The start-up command is split as a shell would split it: the folder is
  # quoted, since it may hold spaces.
  openbox --sm-disable --startup "touch '$work/wm-ready'" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 400); do [[ -e "$work/wm-ready" ]] && break; sleep 0.05; done
  [[ -e "$work/wm-ready" ]] || fail "openbox did not start"
}

# A private D-Bus session (exported as DBUS_SESSION_BUS_ADDRESS) with the
# desktop's accessibility bus, found through it (at-spi2-core's launcher,
# which starts the bus and its registry), as a desktop starts them for a
# screen reader; tavro_env then starts the program with Qt's accessibility
# on, on that bus.
start_accessibility_bus() {
  local launcher=/usr/libexec/at-spi-bus-launcher
  need_tools dbus-daemon
  [[ -x $launcher ]] || fail "$launcher is missing (dev/install-deps installs at-spi2-core)"
  local address
  address=$(dbus_socket_address "$work/session-bus")
  dbus-daemon --session --address="$address" --fork --print-pid=4 4>"$work/session-bus.pid" \
    || fail "the session bus did not start"
  pids+=("$(cat "$work/session-bus.pid")")
  export DBUS_SESSION_BUS_ADDRESS="$address"
  "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
  pids+=($!)
  tavro_env=(QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
}

# The one visible window whose title is exactly $1, waited for up to $2 seconds
# (60: a machine loaded several times over may take long to start the program
# and show it; one that comes returns at once).
# A title may end in "*": the window holds unsaved changes.
window() {
  local name=$1 limit=${2:-60} id
  for _ in $(seq $((limit * 20))); do
    id=$(xdotool search --onlyvisible --name "^${name}\*?\$" 2>/dev/null | head -n1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.05
  done
  fail "no window \"$name\" appeared"
}
# Waits up to 20 seconds for the edit lock file $2 to name the process $1.
locked_by() {
  for _ in $(seq 400); do
    grep -qsx "pid=$1" "$2" && return 0
    sleep 0.05
  done
  fail "the lock file $2 does not name the process $1: $(cat "$2" 2>/dev/null || echo none)"
}
# Kills the program $1 (kill -9): its edit lock $2 goes with it all the
# same (the process that holds the lock for the program hears it end).
# The lock is then put back as a program that ended leaves it where that
# removal could not be made (its disk gone, a crash of that process too),
# for the next start to take over.
killed_leaving_its_lock() {
  cp "$2" "$work/left-lock"
  kill -KILL "$1"
  wait "$1" 2>/dev/null || true
  for _ in $(seq 200); do [[ -e "$2" ]] || break; sleep 0.05; done
  [[ ! -e "$2" ]] || fail "the kill -9 left the lock file behind: $(cat "$2")"
  cp "$work/left-lock" "$2"
  grep -qsx "pid=$1" "$2" || fail "the lock left over names another process: $(cat "$2")"
}
# Waits until no visible window is titled $1.
gone() {
  for _ in $(seq 400); do
    xdotool search --onlyvisible --name "^$1\*?\$" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  fail "the window \"$1\" stayed"
}
# The program's threads' states and the processor time they took so far:
# one word "S…S 1234" (a letter a thread); "" once it has ended.
busy_mark() {
  local t rest states="" ticks=0 f
  for t in /proc/"$1"/task/*/stat; do
    read -r f 2>/dev/null <"$t" || continue
    rest=${f##*) }                                    # the fields after the command's name
    read -r -a f <<<"$rest"
    states+=${f[0]}
    ticks=$((ticks + f[11] + f[12]))
  done
  [[ -n "$states" ]] && printf '%s %s' "$states" "$ticks"
}
# Waits at least $1 seconds (0.03), then until the program has done what it
# was given: every thread asleep and no processor time taken between two
# looks 30 ms apart, for up to 30 seconds. A loaded machine that has not yet
# run the program's answer to a key or a click is waited for instead of
# being raced; without a running program it is a plain pause.
settle() {
  sleep "${1:-0.03}"
  [[ -n "${tavro_pid:-}" ]] || return 0
  local before now
  before=$(busy_mark "$tavro_pid") || return 0
  for _ in $(seq 1000); do
    sleep 0.03
    now=$(busy_mark "$tavro_pid") || return 0
    [[ "$now" == "$before" && ! "${now%% *}" =~ [^S] ]] && return 0
    before=$now
  done
}
front() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
  settle
}
# A click at x, y inside the window $1 (with button $4, 1 when not given).
click() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; settle; }
# Text beyond ASCII (a folder named with another letter) is pasted through the
# clipboard: xdotool types it by remapping a key for the moment, which the
# program may read before the new map has reached it.
typeit() {
  if LC_ALL=C grep -q '[^ -~]' <<<"$1"; then
    printf '%s' "$1" | xclip -selection clipboard -i
    sleep 0.1
    xdotool key --delay 20 ctrl+v
  else
    xdotool type --delay 2 "$1"
  fi
  settle
}
keys() { keys_now "$@"; settle; }
# The keys alone, not waited on: for a key whose answer is timed by the
# script, or that sets the program working without end.
keys_now() { xdotool key --delay 20 "$@"; }
# Fails unless the frame of the window $1 (an id), the window manager's title
# bar and borders included, lies inside the screen; $2 names it.
frame_inside() {
  local x y w h l r t b sw sh extents
  # xwininfo's absolute corner is the client area's (xdotool's position adds
  # the client's offset inside the frame once more).
  eval "$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)$/x=\1/p; s/^ *Absolute upper-left Y: *\(-*[0-9]*\)$/y=\1/p;
    s/^ *Width: *\([0-9]*\)$/w=\1/p; s/^ *Height: *\([0-9]*\)$/h=\1/p')"
  extents=""
  for _ in $(seq 40); do
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
    [[ -n "$extents" ]] && break
    sleep 0.05
  done
  [[ -n "$extents" ]] || fail "the window manager gave $2 no frame"
  read -r l r t b <<<"$extents"
  read -r sw sh < <(xdotool getdisplaygeometry)
  (( x - l >= 0 && y - t >= 0 && x + w + r <= sw && y + h + b <= sh )) ||
    fail "the frame of $2 ($((w + l + r))x$((h + t + b)) at $((x - l)),$((y - t))) is not inside the ${sw}x${sh} screen"
}
# Waits up to 20 seconds for the file $1 to hold the text $2 (a save is written
# by the program while the script goes on).
contains() {
  for _ in $(seq 400); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "$1 does not hold \"$2\""
}
# Waits up to 20 seconds for the file $1 to no longer hold the text $2.
lacks() {
  for _ in $(seq 400); do
    grep -q -- "$2" "$1" 2>/dev/null || return 0
    sleep 0.05
  done
  fail "$1 still holds \"$2\""
}
# The window's height from xdotool.
height_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p'; }

# Starts the program in the private home (make_home) with the arguments
# given, its output in $work/stdout and $work/stderr (added to what they
# hold after a first argument --append); the words of the array tavro_env,
# when a caller sets it (local to the caller is enough), go to env first,
# as options or assignments. Its process is $tavro_pid, ended with the script.
start_tavro() {
  if [[ ${1:-} == --append ]]; then shift; else : >"$work/stdout"; : >"$work/stderr"; fi
  env "${tavro_env[@]}" "${keep_modules_env[@]}" "${home_env[@]}" TAVRO_HOLD_WATCH="$work/holds" \
    TAVRO_HOLD_WATCH_MS="${E2E_HOLD_MS:-500}" QT_QPA_PLATFORM=xcb "$tavro" "$@" >>"$work/stdout" 2>>"$work/stderr" &
  tavro_pid=$!
  pids+=($tavro_pid)
}
# The visible window of the program $1 whose title is exactly $2 (an
# unsaved mark allowed), waited for up to $3 seconds (30).
window_of() {
  local id
  for _ in $(seq $((${3:-30} * 20))); do
    id=$(xdotool search --all --onlyvisible --pid "$1" --name "^$2\\*?\$" 2>/dev/null | head -n1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.05
  done
  fail "the program $1 showed no window \"$2\""
}
# Chooses File › Open (Ctrl+O) in the window in front and answers the Open
# dialog with the path $1, the dialog waited for up to $2 seconds (20).
open_file() {
  local d
  keys ctrl+o
  d=$(window "Open" "${2:-20}")
  front "$d"
  keys ctrl+a
  typeit "$1"
  keys Return
  gone "Open"
}
# Chooses Quit (Ctrl+Q) in the window in front: the program ends within $1
# seconds (20), asking nothing, with status 0.
quit_ends() {
  keys ctrl+q
  ends_within "${1:-20}" "Quit"
  ended_with_0
}
# Chooses File › New › Text in the manager window and types $1 into the
# new window ($text), leaving it unsaved: its title shows the change.
type_into_new_text() {
  local manager
  manager=$(window "Tavrola Manager" 30)
  front "$manager"
  keys alt+f n t
  text=$(window "Untitled" 30)
  front "$text"
  click "$text" 100 100
  typeit "$1"
  window "Untitled\\*" 10 >/dev/null || fail "the new window's title does not show the change"
}
# Types $2 at the end of the text of the window titled $1 and leaves it
# unsaved: its title's mark of unsaved changes is waited for up to $3
# seconds (10).
type_unsaved() {
  local w
  w=$(window "$1" 30)
  # A window the program shows or raises meanwhile (a large file it still
  # opens) may take the keys: the text is typed only while the window has
  # them, and typed again when its title did not take the mark.
  for _ in 1 2 3; do
    front "$w"
    click "$w" 100 100
    [[ "$(xdotool getactivewindow 2>/dev/null)" == "$w" ]] || continue
    keys ctrl+End
    typeit "$2"
    marked_within "$1" "${3:-10}" && return 0
  done
  window "$1\\*" 1 >/dev/null
}
# The program $1, which opened its file unasked: after a moment it shows no
# question "Open in Another Program" (a lock left by a killed program is
# taken over without one).
took_over_unasked() {
  settle 0.5
  xdotool search --all --onlyvisible --pid "$1" --name '^Open in Another Program$' >/dev/null 2>&1 &&
    fail "a lock left by a killed program was asked about"
  return 0
}
# Whether a visible window is titled $1 with the mark of unsaved changes
# within $2 seconds.
marked_within() {
  for _ in $(seq $(($2 * 20))); do
    xdotool search --onlyvisible --name "^$1\\*\$" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}
# Waits up to $1 seconds for the program to end; fails, naming $2 (what it
# should have ended at), unless it does.
ends_within() {
  for _ in $(seq $(($1 * 20))); do kill -0 "$tavro_pid" 2>/dev/null || return 0; sleep 0.05; done
  fail "the program did not end within $1 seconds of $2"
}
# The session of a run that reads the program's words as a screen reader
# does: a private display, a home of its own and the accessibility bus.
start_reading_session() {
  need_tools python3
  start_reader_session
}
# From here the program starts under an address-space limit of $1 kB
# (ulimit -v): $tavro is a start through a shell that sets it, of the
# program $tavro_built.
limit_memory() {
  tavro="$work/tavro-limited"
  printf '#!/usr/bin/env bash\nulimit -v %s\nexec %q "$@"\n' "$1" "$tavro_built" >"$tavro"
  chmod +x "$tavro"
}
# A SIGTERM ends the program within $1 seconds with status 0 ($2 names the
# moment in a failure), the unsaved text of the window titled $3 kept in
# "Unsaved Work" holding each text after it.
term_ends_keeping() {
  local within=$1 what=$2 title=$3 kept text
  shift 3
  kill -TERM "$tavro_pid"
  ends_within "$within" "$what"
  ended_with_0 "$what"
  kept=$(find "$home/Documents/Tavrola/Unsaved Work" -name "$title *.txt" 2>/dev/null | head -n1)
  [[ -n "$kept" ]] || fail "the unsaved text of \"$title\" was not kept"
  for text in "$@"; do contains "$kept" "$text"; done
}
# Puts away, with its OK, the notice that the start tells what the last end
# kept of the unsaved work, waited for up to $1 seconds (20).
dismiss_kept_notice() {
  local n
  n=$(window "Unsaved Work Kept" "${1:-20}")
  front "$n"
  keys Return
  gone "Unsaved Work Kept"
}

# Once the program has ended: it ended with status 0 ($1, when given, names
# the step in the failure).
ended_with_0() {
  set +e
  wait "$tavro_pid"
  local code=$?
  set -e
  [[ $code -eq 0 ]] || fail "${1:+$1: }the program ended with status $code"
}

# A grid file $1 of $2 elements and $3 constructs named "Large", its
# ratings (0 to 6 as stored) drawn from a fixed seed, for the runs that
# need an analysis that lasts.
# The collection $files/batch.tgrids of $1 copies of a grid of $2
# elements and $3 constructs (large_grid), each a file of its own.
batch_collection() {
  local grids=$1 i
  large_grid "$files/grid.tgrid" "$2" "$3"
  {
    printf '\xEF\xBB\xBF\tS\t0\tStudy\t2\t1.0\t\nG\t%s\n' "$grids"
    for ((i = 0; i < grids; i++)); do
      cp "$files/grid.tgrid" "$files/grid$i.tgrid"
      printf '%s  0 0 0\n' "$(file_url "$files/grid$i.tgrid")"
    done
  } >"$files/batch.tgrids"
}
# In the collection window $1: the list's grids all selected, the Socio
# tab chosen and its Analyze clicked, not waited on (the batch holds the
# program until its box shows or its question comes).
analyze_every_grid() {
  local sbar=$(($(height_of "$1") - 500))
  click "$1" 100 $((sbar + 60))                        # the list's first grid
  keys ctrl+a                                          # every grid
  click "$1" 114 $((sbar + 12))                        # Socio
  xdotool mousemove --window "$1" 545 $((sbar + 353)) click 1   # Analyze
}
# How many windows show; a search that meets a window as it goes fails,
# and is made again.
count_windows() {
  local found
  for _ in $(seq 50); do
    if found=$(xdotool search --onlyvisible --name '.' 2>/dev/null); then
      grep -c . <<<"$found"
      return
    fi
    sleep 0.02
  done
  echo 0
}
large_grid() {
  python3 - "$1" "$2" "$3" <<'PY'
import random, sys
random.seed(7)
ne, nc = int(sys.argv[2]), int(sys.argv[3])
lines = ["\ufeff\tGrid\t9#\t%d\t%d\tLarge\t\t\t2026-12-17\t08:14:22\t192.0.2.2\tTavrola V2.0\tTavroGrid" % (nc, ne)]
lines += ["C%d\tR\t1\t0\t3\t1\t7\t\t1*\t3\tleft%d\t5*\t7\tright%d\t" % (c, c, c) for c in range(nc)]
lines += ["E%d\t1\t0\t%s\tElement %d\t" % (e, "\t".join(str(random.randint(0, 6)) for _ in range(nc)), e)
          for e in range(ne)]
lines += ["_UID\t02FC00000003147F3C54FF", "_Name\tLarge", "_MaxR\t7"]
open(sys.argv[1], "w", encoding="utf-8").write("\n".join(lines) + "\n")
PY
}

# A collection of $2 grids none of which is there, in the file $1.
missing_collection() {
  local i
  {
    printf '\xEF\xBB\xBF\tS\t0\tStudy\t2\t1.0\t\nG\t%s\n' "$2"
    for ((i = 0; i < $2; i++)); do printf '%s gone 1 0 0\n' "$(file_url "$files/gone/Missing$i.tgrid")"; done
  } >"$1"
}
# Hands the file $1 to the running program as a second start does; its
# status is in $started.
second_start() {
  set +e
  timeout 30 env "${keep_modules_env[@]}" "${home_env[@]}" QT_QPA_PLATFORM=xcb "$tavro" "$1" >>"$work/stdout" 2>>"$work/stderr"
  started=$?
  set -e
}
# The open of the collection $1 under way: once the chooser of the first
# missing grid was cancelled, the question about the next one is up (the
# search's own box shows only while it looks, between the questions).
open_until_the_question() {
  second_start "$1"
  [[ $started -eq 0 ]] || fail "handing $1 over ended with status $started"
  chooser=$(window "Select Missing Grid" 20)
  sleep 1.2                                          # the open has lasted long enough for its box
  front "$chooser"
  keys Escape
  question=$(window "Confirm" 20)
}

# A private display under a window manager (start_display) once the tools
# named beside Xvfb, openbox and xdotool are there, the private home
# (make_home) with $kept_folder, where an end keeps the unsaved work, and
# its folder of files the current folder.
start_session() {
  need_tools Xvfb openbox xdotool "$@"
  start_display
  make_home
  kept_folder="$home/Documents/Tavrola/Unsaved Work"
  cd "$files"
}
# The file notes.txt as saved, to be opened and typed into unsaved.
notes_as_saved() { printf 'As saved\n' >"$files/notes.txt"; }
# Once the program has ended: notes.txt is as saved and the text $1 typed
# into it unsaved was kept in $kept_folder, in the file $kept.
unsaved_notes_kept() {
  [[ $(cat "$files/notes.txt") == "As saved" ]] || fail "the unsaved text was written into notes.txt"
  kept=$(find "$kept_folder" -name "notes *.txt" 2>/dev/null | head -n1)
  [[ -n "$kept" ]] || fail "the unsaved text of \"notes\" was not kept"
  contains "$kept" "$1"
}
# The program started on notes.txt and the collection of $1 copies of a
# grid of $2 elements and $3 constructs (batch_collection), the notes'
# text left unsaved, and the collection's batch of every grid set going
# (analyze_every_grid, not waited on) in its window $study.
start_batch_over_unsaved_notes() {
  batch_collection "$1" "$2" "$3"
  notes_as_saved
  start_tavro notes.txt batch.tgrids
  study=$(window "batch")
  type_unsaved notes "Typed before the batch"
  front "$study"
  analyze_every_grid "$study"
}
# Sends the program the signal $1 (TERM, HUP): it ends within $2 seconds,
# with status 0; $3 names what it came during in a failure.
ends_at_signal() {
  kill -"$1" "$tavro_pid"
  ends_within "$2" "the SIG$1 during $3"
  ended_with_0 "the SIG$1 during $3"
}
# Sends the program a SIGTERM and waits for it to end, up to 10 s: it ends
# within 2.5 s, with status 0 ($1 names the work the signal came during in
# a failure); the milliseconds it took are in $took. Both times are
# stretched as the hold watch's limit is (E2E_HOLD_MS over its 500 ms: a
# sanitizer's build runs the main thread's work several times slower).
term_ends_promptly() {
  local slower=$(( ${E2E_HOLD_MS:-500} / 500 )) started
  ((slower >= 1)) || slower=1
  started=$(date +%s%N)
  kill -TERM "$tavro_pid"
  while kill -0 "$tavro_pid" 2>/dev/null; do
    (( $(date +%s%N) - started < 10000000000 * slower )) || break
    sleep 0.02
  done
  took=$(( ($(date +%s%N) - started) / 1000000 ))
  ! kill -0 "$tavro_pid" 2>/dev/null || fail "the program had not ended $((10 * slower)) s after the SIGTERM during $1"
  ((took <= 2500 * slower)) || fail "the program took $took ms to end after the SIGTERM during $1, not $((2500 * slower)) at most"
  ended_with_0 "the SIGTERM during $1"
}
# $1 copies of a grid of $2 elements and $3 constructs (large_grid), the
# files g0.tgrid, g1.tgrid, … in $files, their names in the array $grids.
grid_copies() {
  local i
  large_grid "$files/grid.tgrid" "$2" "$3"
  grids=()
  for ((i = 0; i < $1; i++)); do
    cp "$files/grid.tgrid" "$files/g$i.tgrid"
    grids+=("g$i.tgrid")
  done
  rm "$files/grid.tgrid"
}
# Clicks the OK of the confirmation $1, which stands left of its default
# Cancel, 16 points above the bottom; not waited on.
click_ok() { xdotool mousemove --window "$1" 250 $(($(height_of "$1") - 16)) click 1; }
# Ctrl+P in the window in front, and the print dialog that comes waited
# for (its window is $print_dialog), brought to the front. Without a
# printer the dialog proposes the PDF beside the document; a paper that
# differs from the document's page is asked about first, answered OK.
print_dialog_up() {
  local question slower=$(((${E2E_HOLD_MS:-500} + 499) / 500))
  keys_now ctrl+p
  # A sanitizer's build makes the dialog several times slower to come.
  for _ in $(seq $((600 * slower))); do
    print_dialog=$(xdotool search --onlyvisible --name '^Print$' 2>/dev/null | head -n1 || true)
    [[ -n "$print_dialog" ]] && break
    if question=$(xdotool search --onlyvisible --name '^Confirm$' 2>/dev/null | head -n1) && [[ -n "$question" ]]; then
      front "$question"
      click_ok "$question"
      settle
    fi
    sleep 0.05
  done
  [[ -n "$print_dialog" ]] || fail "the print dialog did not show"
  front "$print_dialog"
}
# The question whether to open so many files, waited for up to $1 seconds,
# answered Open (its OK); waits for it to go. A batch whose windows would
# pass the memory the machine has free (a sanitizer's build takes several
# times the memory) asks its own question instead, whose default is
# Documents: Open is chosen there by its letter.
open_at_question() {
  local question title
  for _ in $(seq $(($1 * 20))); do
    for title in "Confirm" "Batch Analysis"; do
      question=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
      [[ -n "$question" ]] && break 2
    done
    sleep 0.05
  done
  [[ -n "$question" ]] || fail "no question about opening the files appeared"
  if [[ $title == "Confirm" ]]; then
    click_ok "$question"
  else
    front "$question"
    keys alt+o
  fi
  gone "$title"
}

# A private display and home, as start_session makes them without leaving
# the current folder, for a run read by a screen reader: the files named
# are copied from the folder $data into $files, and the accessibility bus
# is started (start_accessibility_bus).
start_bus_session() {
  start_display
  make_home
  local file
  for file in "$@"; do cp "$data/$file" "$files/"; done
  start_accessibility_bus
}
# The same once the display's tools and pyatspi are there, for a run whose
# reader is a pyatspi script (read_aloud).
start_reader_session() {
  need_tools Xvfb openbox xdotool
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (dev/install-deps installs python3-pyatspi)"
  start_bus_session "$@"
}
# Starts the program on the file $files/$1 and waits up to 30 s for its
# window, titled by the file's name without its extension, which is then
# brought to the front; the window is $shown.
start_tavro_on() {
  start_tavro "$files/$1"
  shown=$(window "${1%.*}" 30)
  front "$shown"
}
# Runs the reader $2 (a pyatspi script) with the arguments after it, for
# up to $1 seconds; its status is the reader's.
read_aloud() {
  local limit=$1
  shift
  PYTHONUTF8=1 timeout "$limit" /usr/bin/python3 "$@"
}
