#!/usr/bin/env bash
# Runs every benchmark program of each build once, with the fewest iterations, so a
# benchmark that crashes or reports an error fails the tests. No timing is judged.
set -euo pipefail
# Leaks are the tests' to find; LeakSanitizer cannot run under the strace a benchmark uses.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
failed=0
for build in "$@"; do
  for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    out=$(mktemp)
    if ! STACKPOP_BENCH_SMOKE=1 "$b" --benchmark_min_time=0.000001 --benchmark_format=json >"$out" 2>&1 ||
       grep -q '"error_occurred": true' "$out"; then
      echo "benchmark smoke run failed: $b"
      grep -v '^ \|^{\|^}' "$out" | tail -n 20 || true
      grep -B2 -A3 '"error_occurred": true' "$out" | head -n 30 || true
      failed=1
    fi
    rm -f "$out"
  done
done
exit "$failed"
