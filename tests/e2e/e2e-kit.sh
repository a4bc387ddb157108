# What the end-to-end scripts share, sourced after `set -euo pipefail` with
# e2e_name set to the script's name: a temporary folder $work, removed at
# the end together with every process listed in $pids; fail, which names
# the visible windows and the program's error output ($work/stderr) and
# ends the script; and start_display, a private X display (Xvfb) with a
# window manager (openbox), exported as DISPLAY.
work=$(mktemp -d)
pids=()
cleanup() {
  local status=$?
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

fail() {
  {
    echo "$e2e_name: $*"
    if [[ -n "${DISPLAY:-}" ]]; then
      echo "--- windows on the display:"
      xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null | sort | sed 's/^/    /' || true
    fi
    echo "--- the program's error output:"
    sed 's/^/    /' "$work/stderr" 2>/dev/null || true
  } >&2
  exit 1
}

start_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  openbox --sm-disable --startup "touch $work/wm-ready" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [[ -e "$work/wm-ready" ]] && break; sleep 0.05; done
  [[ -e "$work/wm-ready" ]] || fail "openbox did not start"
}
