#!/usr/bin/env bash
# Checks that run once after both test builds pass (tools over the shipped data).
set -euo pipefail
build="$1"
for check in scripts/checks/*.sh; do
  [ -e "$check" ] || continue
  bash "$check" "$build"
done
# Every benchmark once, so one that crashes fails the tests (no timing judged).
bash scripts/bench-smoke.sh "$build"
