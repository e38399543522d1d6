#!/usr/bin/env bash
# Runs every benchmark program and prints its figures, then one table of each
# figure against its goal (bench/goals.tsv) with the machine's load.
set -euo pipefail
build="$1"
results="$build/bench-results"
rm -rf "$results"
mkdir -p "$results"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  # A program that fails still leaves its figures to the table.
  "$b" --benchmark_min_time=0.2 --benchmark_out="$results/$name.json" --benchmark_out_format=json ||
    echo "$name failed (status $?)"
done
# The browser build's figures (transfer size, first frame, frame time).
echo "== web"
if make --no-print-directory web; then
  node tests/Web/bench.js | tee "$results/web.txt" || true
fi
python3 scripts/bench-table.py "$results" "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)"
