# The Orca screen reader in an end-to-end script, sourced after e2e-kit.sh:
# need_orca ends the script as skipped (status 77) when Orca is not
# installed (and fails when the display's tools are missing); start_orca, once start_accessibility_bus has run, starts it
# (orca/run-orca.py: Orca's defaults, a speech server that speaks nothing
# and logs what it would say, the process named tavro-orca, so that it
# neither stops nor is stopped by the user's own screen reader or another
# test's); mark, said, hears, hears_within and never_said read what it
# said; chord presses a key with a modifier held; hold_elsewhere starts
# another program that holds a file for editing, and open_read_only opens
# such a file read-only from its question; named_last_in_front checks
# the window Orca named last. start_orca_session makes
# the whole session: the display, the home, the files named and the
# accessibility bus (start_bus_session), then Orca.
# TAVRO_ORCA_DEBUG, when set, names a file for Orca's debug output.
orca_kit=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/orca

# Orca runs in the Python its own launcher names (the system's, where its
# modules are, whatever python3 comes first on the PATH); the display it
# reads and the keys it hears need the tools every script uses.
need_orca() {
  local launcher why
  need_tools Xvfb openbox xdotool
  launcher=$(command -v orca || true)
  [[ -n $launcher ]] || { echo "$e2e_name: skipped: Orca is not installed (dev/install-deps installs it)"; exit 77; }
  orca_python=$(head -n 1 "$launcher" | sed -n 's/^#! *\([^ ]*\).*/\1/p')
  [[ -x $orca_python ]] || orca_python=$(command -v python3)
  why=$("$orca_python" -c 'import orca.orca_platform' 2>&1) || {
    echo "$e2e_name: skipped: Orca's modules do not load in $orca_python (dev/install-deps installs Orca): ${why##*$'\n'}"
    exit 77
  }
}

# Starts Orca in the private home; what it says goes to $said_log. Waits
# until it has said it is on. Orca speaks English, the language the runs
# read, whatever the session's own locale (the program's stays as the
# user's): its messages and role names would otherwise come in that
# language.
start_orca() {
  said_log="$work/said.log"
  : >"$said_log"
  env "${home_env[@]}" LC_ALL=C.UTF-8 LANGUAGE= "$orca_python" "$orca_kit/run-orca.py" "$said_log" "$work/orca-prefs" \
    ${TAVRO_ORCA_DEBUG:+"$TAVRO_ORCA_DEBUG"} >"$work/orca.out" 2>&1 </dev/null &
  orca_pid=$!
  pids+=("$orca_pid")
  for _ in $(seq 1200); do
    [[ -s $said_log ]] && return 0
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended as it started: $(tail -n 5 "$work/orca.out")"
    sleep 0.05
  done
  fail "Orca said nothing within a minute of its start: $(tail -n 5 "$work/orca.out")"
}

# The session of a run that Orca reads, once Orca is there (need_orca): a
# private display and home with the files named copied from $data
# (start_bus_session), and Orca started on its accessibility bus.
start_orca_session() {
  need_orca
  start_bus_session "$@"
  start_orca
}

# The log's line count: what Orca says next comes after it.
mark() { wc -l <"$said_log"; }
# What Orca said since the mark $1, one utterance a line, blanks at its
# ends taken off.
said() { tail -n +$(($1 + 1)) "$said_log" | sed 's/^ *//; s/ *$//'; }
# Waits up to $3 seconds (30) for Orca to have said, since the mark $1, a
# line that is $2; fails with what it said.
hears() {
  for _ in $(seq $((${3:-30} * 10))); do
    said "$1" | grep -qxF -- "$2" && return 0
    sleep 0.1
  done
  fail "Orca did not say \"$2\"; since the mark it said: $(said "$1" | tr '\n' '|')"
}
# Waits the same for a line that holds $2.
hears_within() {
  said_within "$@" || fail "Orca said nothing holding \"$2\"; since the mark it said: $(said "$1" | tr '\n' '|')"
}
# Whether Orca said, since the mark $1, a line that holds $2, waited for up
# to $3 seconds (30).
said_within() {
  for _ in $(seq $((${3:-30} * 10))); do
    said "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  return 1
}
# Fails if Orca said, since the mark $1, a line that the extended pattern
# $2 matches; $3 says what that would be.
never_said() {
  local found
  found=$(said "$1" | grep -E -- "$2" || true)
  [[ -z $found ]] || fail "Orca said $3: $(echo "$found" | sort | uniq -c | tr '\n' '|'), of $(said "$1" | tr '\n' '|')"
}
# A key with a modifier held ($1: ctrl, alt, shift, Insert): the modifier
# is held while the program takes the key. Each key goes to the screen
# reader and back before the program sees it, and a quick chord could reach
# it as the modifier pressed and let go before the key (a lone Alt closes a
# menu, a Ctrl let go makes Ctrl+Right a Right).
chord() {
  xdotool keydown "$1"
  settle 0.2
  xdotool key "$2"
  settle 0.2
  xdotool keyup "$1"
  settle 0.2
}
# Answers the chooser titled $1 with the path $2 and Return (the script
# needs xclip): its folder pasted (every key typed is echoed by Orca, which
# a loaded machine makes slow), the file's name typed key by key.
choose_typed() {
  local chooser
  chooser=$(window "$1" 20)
  front "$chooser"
  keys ctrl+a
  printf '%s/' "$(dirname "$2")" | xclip -selection clipboard -i
  settle 0.1
  chord ctrl v
  xdotool type --delay 60 "$(basename "$2")"
  settle 0.5
  keys Return
  gone "$1"
}

# A file another program holds for editing: a second program of its own
# runtime folder started on $files/$1, which shows it in the window titled
# $2; returns once it holds the file's lock and its windows are up (a
# window of it shown late would take the keys meant for this program's).
# Its process is $holder_pid.
hold_elsewhere() {
  mkdir -p "$home/run2"
  chmod 700 "$home/run2"
  env "${home_env[@]}" XDG_RUNTIME_DIR="$home/run2" QT_QPA_PLATFORM=xcb "$tavro" "$files/$1" \
    >>"$work/stdout" 2>>"$work/stderr" &
  holder_pid=$!
  pids+=("$holder_pid")
  locked_by "$holder_pid" "$files/.~tavro-lock.$1#"
  window_of "$holder_pid" "$2" 30 >/dev/null
  window_of "$holder_pid" "Tavrola Manager" 30 >/dev/null
}
# Opens $files/$1, which another program holds (hold_elsewhere), from the
# start window $manager by File › Open, and answers the question about it
# with Read-Only (Alt+R). $answered is the mark taken just before the
# answer, $read_only the window that opens, titled $2 (read-only).
open_read_only() {
  local question
  front "$manager"
  chord ctrl o
  choose_typed "Open" "$files/$1"
  question=$(window_of "$tavro_pid" "Open in Another Program" 30)
  front "$question"
  answered=$(mark)
  chord alt r
  read_only=$(window_of "$tavro_pid" "$2 \\(read-only\\)" 30)
}
# Once the program is done, the window titled $2 is the active one, and
# the last window Orca named since the mark $1 is that one: none opened or
# shown before it took the front back after it. $3 says when, for a
# failure.
named_last_in_front() {
  local active last
  settle 1
  active=$(xdotool getactivewindow getwindowname)
  [[ $active == "$2" ]] || fail "$3: the active window is \"$active\", not \"$2\""
  last=$(said "$1" | grep -E ' (frame|dialog)\.?$' | tail -n 1 || true)
  [[ ${last%.} == "$2 frame" ]] ||
    fail "$3: the last window Orca named was \"$last\": $(said "$1" | tail -n 20 | tr '\n' '|')"
}
