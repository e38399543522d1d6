#!/usr/bin/env bash
# Checks that run once after both test builds pass (tools over the shipped data).
set -euo pipefail
build="$1"
asan="${2:-}"
for check in scripts/checks/*.sh; do
  [ -e "$check" ] || continue
  bash "$check" "$build"
done
# Every benchmark once, so one that crashes fails the tests (no timing judged); under
# the sanitizers too, where a benchmark's own undefined behaviour shows.
bash scripts/bench-smoke.sh "$build" ${asan:+"$asan"}
