#!/usr/bin/env bash
# The code that other threads may enter (an activity's listener slots, the log,
# the engine's process-wide settings), run under ThreadSanitizer: a small build
# of just those tests, so it stays quick.
set -euo pipefail
out="build/tsan"
mkdir -p "$out"
sources=(tests/Tessaro/Reactive/ActivityTest.cpp src/Platform/Core/*.cpp tests/TestApplication.cpp)
flags=(-std=c++20 -O1 -g -fsanitize=thread -fno-omit-frame-pointer -Isrc -Itests
  -DSTACKPOP_SOURCE_ASSETS_DIR="\"$(pwd)/assets\"")
if [ ! -x "$out/concurrency" ] || [ -n "$(find "${sources[@]}" src/Tessaro/Reactive src/Platform/Core -newer "$out/concurrency" | head -1)" ]; then
  ${CXX:-g++} "${flags[@]}" "${sources[@]}" -o "$out/concurrency" -lgtest -lgtest_main -pthread
fi
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$out/concurrency" --gtest_brief=1 >"$out/concurrency.log" 2>&1 || {
  echo "tsan check: ThreadSanitizer found a fault (or a test failed):" >&2
  tail -60 "$out/concurrency.log" >&2
  exit 1
}
echo "tsan check: passed"
