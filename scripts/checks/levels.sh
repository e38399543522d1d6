#!/usr/bin/env bash
# Proves every shipped level winnable within its budget (and its stored play a
# win) with the solver; fails the run and names the levels that are not.
set -euo pipefail
build="$1"
"$build/app/stackpop" levels check > "$build/levels-check.txt" || {
  status=$?
  cat "$build/levels-check.txt"
  exit "$status"
}
tail -n 1 "$build/levels-check.txt"
