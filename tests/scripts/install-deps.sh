#!/usr/bin/env bash
# dev/install-deps where every package is missing, run by root, by a user
# with sudo and by a user without it, on a PATH of stand-ins (id, dpkg-query,
# sudo, apt-get) that record what they were asked and install nothing. Root
# and sudo install the packages; without sudo nothing is run, the status is
# not 0, and the words say to ask an administrator and which packages to
# install, never "command not found".
#
#   tests/scripts/install-deps.sh dev/install-deps
set -uo pipefail
script=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "install-deps: $row: $*"
  failed=1
}

# uid  sudo  expected status  what apt-get is run by  [the packages asked for, as make bench asks]
for row in "root 0 no 0 apt-get" "user-with-sudo 1000 yes 0 sudo" "user-without-sudo 1000 no 1 nobody" \
           "bench-without-sudo 1000 no 1 nobody lua5.4 python3-numpy"; do
  read -r name uid has_sudo status runner asked <<<"$row"
  row=$name
  bin="$work/$name/bin"
  calls="$work/$name/calls"
  mkdir -p "$bin"
  : >"$calls"
  ln -s "$(command -v bash)" "$bin/bash"
  printf '#!/bin/sh\necho %s\n' "$uid" >"$bin/id"
  # No package is installed.
  printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
  printf '#!/bin/sh\necho "apt-get $*" >>"%s"\n' "$calls" >"$bin/apt-get"
  if [[ $has_sudo == yes ]]; then
    printf '#!/bin/sh\necho "sudo $*" >>"%s"\n' "$calls" >"$bin/sudo"
  fi
  chmod +x "$bin"/*
  # shellcheck disable=SC2086 # the packages asked for are words
  out=$(PATH="$bin" "$script" $asked 2>&1)
  code=$?
  [[ $code -eq $status ]] || fail "ended with status $code, not $status: $out"
  [[ $out != *"not found"* ]] || fail "a command was not found: $out"
  case $runner in
    apt-get) grep -q '^apt-get install .*build-essential.* orca$' "$calls" || fail "apt-get did not install: $(<"$calls")" ;;
    sudo) grep -q '^sudo apt-get install .*build-essential.* orca$' "$calls" || fail "sudo did not install: $(<"$calls")" ;;
    nobody)
      [[ ! -s $calls ]] || fail "something was run: $(<"$calls")"
      [[ $out == *"Ask an administrator to run dev/install-deps${asked:+ $asked} as root"* ]] ||
        fail "no word of an administrator: $out"
      if [[ -n $asked ]]; then
        grep -qx "  apt-get install --no-install-recommends $asked" <<<"$out" || fail "the packages asked for are not named: $out"
      else
        grep -q '^  apt-get install --no-install-recommends build-essential .* orca$' <<<"$out" ||
          fail "the packages to install are not named: $out"
      fi
      ;;
  esac
done
((failed == 0)) && echo "install-deps: passed"
exit $failed
