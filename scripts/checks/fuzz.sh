#!/usr/bin/env bash
# A short fuzz run of the readers of outside input after the tests: builds only the
# fuzz targets, with clang, in build/fuzz, and runs each for a few seconds
# (FUZZ_CHECK_SECONDS, default 10) on its seed corpus. A crash fails the check.
set -euo pipefail
seconds="${FUZZ_CHECK_SECONDS:-10}"
build=build/fuzz

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz check: clang++ is missing; scripts/setup.sh installs it" >&2
  exit 1
fi
# A build directory configured with another compiler cannot be switched over.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTACKPOP_FUZZ=ON -DSTACKPOP_BENCH=OFF >/dev/null

targets=()
for source in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

for name in "${targets[@]}"; do
  work="$build/check-corpus/$name"
  mkdir -p "$work"
  echo "== $name for ${seconds}s"
  "$build/tests/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$build/$name-" -print_final_stats=1 "$work" "tests/fuzz/corpus/${name#fuzz_}" 2>&1 | tail -n 12
  status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    echo "fuzz check: $name failed (status $status); the input is saved under $build/$name-*" >&2
    exit 1
  fi
done
