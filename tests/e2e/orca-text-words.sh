#!/usr/bin/env bash
# The plain text window read word by word as the Orca screen reader speaks
# it (orca-kit.sh: Orca with a speech server that only logs): notes.txt
# opened, each Ctrl+Right from a line's start says the word it passed over,
# the first press on the line too, and so on the next line reached by Down.
#
#   tests/e2e/orca-text-words.sh build/tavro tests/e2e/data
set -euo pipefail

tavro=$(readlink -f "$1")
data=$(readlink -f "$2")

e2e_name=orca-text-words
source "$(dirname "$0")/e2e-kit.sh"
source "$(dirname "$0")/orca-kit.sh"
start_orca_session notes.txt

start_tavro_on notes.txt
text=$shown
click "$text" 200 200
chord ctrl Home
settle 1
# "Shopping and other notes": from the line's start, each word in turn.
for word in Shopping and other; do
  m=$(mark)
  chord ctrl Right
  hears "$m" "$word" 10
done
# The next line by Down and Home: its first Ctrl+Right says "Buy".
keys Down
keys Home
settle 0.5
m=$(mark)
chord ctrl Right
hears "$m" "Buy" 10
kill "$tavro_pid" 2>/dev/null || true
echo "orca-text-words: passed"
