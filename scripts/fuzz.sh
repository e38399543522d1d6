#!/usr/bin/env bash
# Runs each fuzz target for a while (default 60 s each; FUZZ_SECONDS overrides).
set -euo pipefail
build="$1"; seconds="${2:-60}"
for f in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="tests/fuzz/corpus/${name#fuzz_}"
  mkdir -p "build/fuzz-corpus/$name"
  echo "== $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -rss_limit_mb=1024 "build/fuzz-corpus/$name" $( [ -d "$corpus" ] && echo "$corpus" )
done
