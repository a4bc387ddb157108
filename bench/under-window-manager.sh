#!/usr/bin/env bash
# Runs a command on a private X display (Xvfb) under a window manager
# (openbox), the end-to-end tests' display, and ends both after it: the
# command's output and status are the script's.
#
#   bench/under-window-manager.sh env TAVRO_BENCH_PLATFORM=xcb build/bench/tavro_bench ...
set -euo pipefail
e2e_name=under-window-manager
source "$(dirname "$0")/../tests/e2e/e2e-kit.sh"
need_tools Xvfb openbox
start_display
"$@"
