#!/usr/bin/env bash
# Runs every benchmark program and prints its figures.
set -euo pipefail
build="$1"
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
# The browser build's figures (transfer size, first frame, frame time).
echo "== web"
make --no-print-directory web
node tests/Web/bench.js
